/*
 * Feeds plist text from memory to the parser and checks typed reads, fallback values and the
 * reasons given for a refusal. Each case parses into a new list, so no entries carry over from one
 * to the next.
 */
#include "engine/particle/PropertyList.h"

#include <gtest/gtest.h>

using engine::PropertyList;

namespace {

bool parse(PropertyList& list, const std::string& text, std::string* errorOut = nullptr)
{
    std::string error;
    bool ok = list.parse(text.data(), text.size(), error);
    // Written on success as well, so a caller may pass a string that already holds text.
    if (errorOut) {
        *errorOut = error;
    }
    return ok;
}

TEST(PropertyList, ReadsTypedTopLevelEntries)
{
    PropertyList list;
    // The nested dictionary and the array stand before "after", so reading that last key shows
    // that the parser skips them whole and carries on in the right place.
    ASSERT_TRUE(parse(list, R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>r</key><real>2.5</real>
        <key>i</key><integer>-7</integer>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>name</key><string>fire, hot.png</string>
        <key>nested</key><dict><key>inner</key><real>1</real></dict>
        <key>list</key><array><real>1</real></array>
        <key>numeric text</key><string> 12 </string>
        <key>after</key><integer>3</integer>
    </dict></plist>)"));
    EXPECT_FLOAT_EQ(list.getFloat("r"), 2.5f);
    EXPECT_EQ(list.getInt("i"), -7);
    EXPECT_TRUE(list.getBool("yes"));
    // The fallback is true, so a false result must have been read from the document.
    EXPECT_FALSE(list.getBool("no", true));
    EXPECT_EQ(list.getString("name"), "fire, hot.png");
    EXPECT_FALSE(list.has("inner")); // nested entries stay nested
    EXPECT_EQ(list.getString("nested"), "");
    EXPECT_FLOAT_EQ(list.getFloat("numeric text"), 12.f);
    EXPECT_EQ(list.getInt("after"), 3);
}

TEST(PropertyList, FallsBackForMissingOrNonNumericValues)
{
    PropertyList list;
    // One value is no number, one is not finite, 1e300 exceeds the float range of about 3.4e38,
    // and 3e9 exceeds the largest 32-bit int, 2147483647. Each read has a different fallback, so a
    // mix-up would show.
    ASSERT_TRUE(parse(list, "<plist><dict><key>a</key><string>abc</string>"
                            "<key>b</key><real>nan</real><key>c</key><real>1e300</real>"
                            "<key>d</key><real>3e9</real></dict></plist>"));
    EXPECT_FLOAT_EQ(list.getFloat("a", 4.f), 4.f);
    EXPECT_FLOAT_EQ(list.getFloat("b", 5.f), 5.f);
    EXPECT_FLOAT_EQ(list.getFloat("c", 6.f), 6.f);
    EXPECT_EQ(list.getInt("d", 7), 7);
    EXPECT_FLOAT_EQ(list.getFloat("missing", 8.f), 8.f);
}

TEST(PropertyList, RejectsMalformedDocumentsWithAReason)
{
    // Each reason is a fragment that the error must contain. The last two cases, a key without a
    // value and an unknown element, have to name the key concerned.
    const struct { const char* text; const char* reason; } cases[] = {
        {"", "XML"},
        {"<plist><dict><key>a</key><real>1</real>", "XML"},
        {"<plist><array/></plist>", "<plist><dict>"},
        {"<plist><dict><real>1</real></dict></plist>", "<key>"},
        {"<plist><dict><key>a</key></dict></plist>", "\"a\""},
        {"<plist><dict><key>a</key><float>1</float></dict></plist>", "\"a\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PropertyList list;
        std::string error;
        EXPECT_FALSE(parse(list, c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
