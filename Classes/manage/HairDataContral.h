#pragma once
// The hair records of the hair games (five pieces and one fixed hair) and the two tables of
// hue / saturation / brightness shifts their colours use. Nothing is stored.

#include "util/SingleTon.h"

#include "engine/base/Types.h"

struct HairPiece {
    int style = 0;
    int length = 0;
    int gradeColor = 0;
    int colorful = 0;
    int pureColor = 0;
    int pickColor = 0;
};

struct FixHair {
    int style = 0;
    int gradeColor = 0;
    int colorful = 0;
    int pureColor = 0;
    int pickColor = 0;
};

class HairDataContral : public SingleTon<HairDataContral> {
    friend class SingleTon<HairDataContral>;

public:
    static constexpr int kPieceCount = 5;
    static constexpr int kColorCount = 6;

    void clear5Piece();
    void clearFix();
    void initInMap();
    void setIsUse5Piece(bool use) { _use5Piece = use; }
    bool getIsUse5Piece() const { return _use5Piece; }

    // Grade colour, colourful and pure colour exclude each other; the pick colour stands alone.
    void set5PieceStyle(const int& piece, const int& value);
    void set5PieceLength(const int& piece, const int& value);
    void set5PieceGradeColor(const int& piece, const int& value);
    void set5PieceColorful(const int& piece, const int& value);
    void set5PiecePureColor(const int& piece, const int& value);
    void set5PiecePickColor(const int& piece, const int& value);

    void setFixStyle(const int& value);
    void setFixGradeColor(const int& value);
    void setFixColorful(const int& value);
    void setFixPureColor(const int& value);
    void setFixPickColor(const int& value);

    // Out-of-range indexes answer an empty record or a zero shift (and log).
    HairPiece getOnePieceHair(const int& i) const;
    FixHair getFixHairData() const { return _fix; }
    engine::Vec3 getPureColorOne(const int& i) const;
    engine::Vec3 getPickColorOne(const int& i) const;

protected:
    HairDataContral();

private:
    HairPiece* piece(int i);

    engine::Vec3 _pureColors[kColorCount];
    engine::Vec3 _pickColors[kColorCount];
    HairPiece _pieces[kPieceCount];
    FixHair _fix;
    bool _use5Piece = false;
};
