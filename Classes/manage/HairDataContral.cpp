/*
 * Records how the hair of the hair games looks and serves the colour shifts that go with it.
 * Setters change a single field, except that choosing a grade, colourful or pure colour zeroes the
 * other two, so the latest of these choices wins. Access to the five pieces is checked against the
 * array bounds, and a bad index is logged instead of reaching memory. The constructor fills the
 * shift tables and the starting records; initInMap later resets the records but not the tables.
 */
#include "manage/HairDataContral.h"

#include "engine/base/Log.h"

using namespace engine;

namespace {
const char* kTag = "HairDataContral";

const Vec3 kColorShifts[HairDataContral::kColorCount] = {
    Vec3(-125.f, 0.f, 8.f), Vec3(-22.f, 7.f, 3.f),  Vec3(78.f, -14.f, -3.f),
    Vec3(-43.f, -8.f, 0.f), Vec3(17.f, -15.f, 0.f), Vec3(135.f, -13.f, 12.f),
};
} // namespace

HairDataContral::HairDataContral()
{
    _use5Piece = false;
    clear5Piece();
    clearFix();
    for (int i = 0; i < kColorCount; ++i) {
        _pureColors[i] = kColorShifts[i];
        _pickColors[i] = kColorShifts[i];
    }
}

void HairDataContral::clear5Piece()
{
    for (HairPiece& p : _pieces) {
        // The starting piece has style 6, length 1 and no colour. This differs from a default
        // HairPiece, whose fields are all 0 and which getOnePieceHair returns for a bad index.
        p = HairPiece{6, 1, 0, 0, 0, 0};
    }
}

void HairDataContral::clearFix() { _fix = FixHair{2, 0, 0, 0, 0}; }

void HairDataContral::initInMap()
{
    clearFix();
    clear5Piece();
    // The constructor leaves this flag false; a reset through here turns the five-piece hair on.
    _use5Piece = true;
}

// The single bounds check behind the piece setters: they get a pointer into the array, or nullptr,
// on which they change nothing.
HairPiece* HairDataContral::piece(int i)
{
    if (i < 0 || i >= kPieceCount) {
        LOGW(kTag, "HairDataContral: hair piece %d does not exist (0-%d); ignored", i, kPieceCount - 1);
        return nullptr;
    }
    return &_pieces[i];
}

void HairDataContral::set5PieceStyle(const int& i, const int& value)
{
    if (HairPiece* p = piece(i)) {
        p->style = value;
    }
}

void HairDataContral::set5PieceLength(const int& i, const int& value)
{
    if (HairPiece* p = piece(i)) {
        p->length = value;
    }
}

void HairDataContral::set5PieceGradeColor(const int& i, const int& value)
{
    if (HairPiece* p = piece(i)) {
        p->gradeColor = value;
        // A piece with pureColor 4 that is given grade colour 2 ends with gradeColor 2 and
        // pureColor 0; its pickColor stays.
        p->colorful = 0;
        p->pureColor = 0;
    }
}

void HairDataContral::set5PieceColorful(const int& i, const int& value)
{
    if (HairPiece* p = piece(i)) {
        p->colorful = value;
        p->pureColor = 0;
        p->gradeColor = 0;
    }
}

void HairDataContral::set5PiecePureColor(const int& i, const int& value)
{
    if (HairPiece* p = piece(i)) {
        p->pureColor = value;
        p->colorful = 0;
        p->gradeColor = 0;
    }
}

void HairDataContral::set5PiecePickColor(const int& i, const int& value)
{
    if (HairPiece* p = piece(i)) {
        p->pickColor = value;
    }
}

void HairDataContral::setFixStyle(const int& value) { _fix.style = value; }

void HairDataContral::setFixGradeColor(const int& value)
{
    _fix.gradeColor = value;
    _fix.colorful = 0;
    _fix.pureColor = 0;
}

void HairDataContral::setFixColorful(const int& value)
{
    _fix.colorful = value;
    _fix.gradeColor = 0;
    _fix.pureColor = 0;
}

void HairDataContral::setFixPureColor(const int& value)
{
    _fix.pureColor = value;
    _fix.gradeColor = 0;
    _fix.colorful = 0;
}

void HairDataContral::setFixPickColor(const int& value) { _fix.pickColor = value; }

HairPiece HairDataContral::getOnePieceHair(const int& i) const
{
    if (i < 0 || i >= kPieceCount) {
        LOGW(kTag, "HairDataContral: hair piece %d does not exist (0-%d)", i, kPieceCount - 1);
        return HairPiece();
    }
    // Returns a copy, so changing the result does not alter the record; changes go through the
    // setters.
    return _pieces[i];
}

Vec3 HairDataContral::getPureColorOne(const int& i) const
{
    if (i < 0 || i >= kColorCount) {
        LOGW(kTag, "HairDataContral: pure colour %d does not exist (0-%d)", i, kColorCount - 1);
        return Vec3();
    }
    return _pureColors[i];
}

Vec3 HairDataContral::getPickColorOne(const int& i) const
{
    if (i < 0 || i >= kColorCount) {
        LOGW(kTag, "HairDataContral: pick colour %d does not exist (0-%d)", i, kColorCount - 1);
        return Vec3();
    }
    return _pickColors[i];
}
