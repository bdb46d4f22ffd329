// Every conversion and decoding rule of the text module, the bytes and units
// written out by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "utf.h"

namespace {

using bytes = std::vector<std::uint8_t>;
using namespace std::string_literals;

// U+1F5B1, the mouse, beyond the basic plane.
const std::u16string MOUSE = u"\xD83D\xDDB1";

TEST(Utf16FromUtf8, IllFormedSequencesBecomeTheReplacementCharacter) {
    struct {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    } const cases[] = {
        {"empty", "", u""},
        {"ASCII", "HID\\VID_046D", u"HID\\VID_046D"},
        {"NUL kept", "A\0B"s, u"A\0B"s},
        {"two bytes", "\xC3\xA7\xC4\xB1", u"\x00E7\x0131"},
        {"three bytes", "\xE2\x80\x94", u"\x2014"},
        {"four bytes", "\xF0\x9F\x96\xB1", MOUSE},
        {"largest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"lone continuation byte", "A\x80" "B", u"A\xFFFD" "B"},
        {"cut short at the end", "A\xE2\x80", u"A\xFFFD\xFFFD"},
        {"cut short by a letter", "\xE2" "A", u"\xFFFD" "A"},
        {"overlong two bytes", "\xC0\xAF", u"\xFFFD\xFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
        {"overlong four bytes", "\xF0\x80\x80\xAF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"lead byte F5", "\xF5\x80", u"\xFFFD\xFFFD"},
        {"byte FF", "\xFF", u"\xFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf::utf16_from_utf8(c.utf8), c.utf16);
    }
}

TEST(Utf8FromUtf16, LoneSurrogatesBecomeTheReplacementCharacter) {
    struct {
        const char* what;
        std::u16string utf16;
        std::string utf8;
    } const cases[] = {
        {"empty", u"", ""},
        {"ASCII", u"Ekran", "Ekran"},
        {"NUL kept", u"A\0B"s, "A\0B"s},
        {"two bytes", u"\x00E7\x011F", "\xC3\xA7\xC4\x9F"},
        {"three bytes", u"\x2014\xFFFD", "\xE2\x80\x94\xEF\xBF\xBD"},
        {"surrogate pair", MOUSE, "\xF0\x9F\x96\xB1"},
        {"lone high surrogate at the end", u"A\xD83D", "A\xEF\xBF\xBD"},
        {"high surrogate before a letter", u"\xD83D" "A", "\xEF\xBF\xBD" "A"},
        {"lone low surrogate", u"\xDDB1" "A", "\xEF\xBF\xBD" "A"},
        {"two high surrogates, then a low one", u"\xD83D\xD83D\xDDB1", "\xEF\xBF\xBD\xF0\x9F\x96\xB1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf::utf8_from_utf16(c.utf16), c.utf8);
    }
}

TEST(Utf16leBytes, LowByteFirstAndNoNulAdded) {
    struct {
        const char* what;
        std::u16string utf16;
        bytes stored;
    } const cases[] = {
        {"empty", u"", {}},
        {"ASCII", u"AB", {0x41, 0x00, 0x42, 0x00}},
        {"NUL kept", u"A\0"s, {0x41, 0x00, 0x00, 0x00}},
        {"high byte", u"\x0131\x2014", {0x31, 0x01, 0x14, 0x20}},
        {"surrogate pair", MOUSE, {0x3D, 0xD8, 0xB1, 0xDD}},
        {"lone surrogate as it is", u"\xD83D", {0x3D, 0xD8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf::utf16le_bytes(c.utf16), c.stored);
    }
}

TEST(DecodeUtf16Strict, AMarkChoosesTheOrderAndBadInputGivesNothing) {
    struct {
        const char* what;
        bytes reply;
        std::optional<std::u16string> text;
    } const cases[] = {
        {"empty", {}, u""},
        {"no mark: little-endian", {0x41, 0x00}, u"A"},
        {"little-endian mark", {0xFF, 0xFE, 0x41, 0x00}, u"A"},
        {"big-endian mark", {0xFE, 0xFF, 0x00, 0x41}, u"A"},
        {"only a mark", {0xFF, 0xFE}, u""},
        {"only the other mark", {0xFE, 0xFF}, u""},
        {"a second mark is text", {0xFF, 0xFE, 0xFF, 0xFE}, u"\xFEFF"},
        {"big-endian high bytes", {0xFE, 0xFF, 0x01, 0x31, 0x20, 0x14}, u"\x0131\x2014"},
        {"embedded NUL kept", {0x41, 0x00, 0x00, 0x00, 0x42, 0x00}, u"A\0B"s},
        {"trailing NULs kept", {0x41, 0x00, 0x00, 0x00, 0x00, 0x00}, u"A\0\0"s},
        {"surrogate pair", {0x3D, 0xD8, 0x00, 0xDE}, u"\xD83D\xDE00"},
        {"big-endian surrogate pair", {0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}, u"\xD83D\xDE00"},
        {"odd byte count", {0x41, 0x00, 0x42}, std::nullopt},
        {"one byte", {0x41}, std::nullopt},
        {"mark and an odd byte", {0xFF, 0xFE, 0x41}, std::nullopt},
        {"unpaired high surrogate at the end", {0x41, 0x00, 0x3D, 0xD8}, std::nullopt},
        {"unpaired low surrogate", {0x00, 0xDE, 0x41, 0x00}, std::nullopt},
        {"high surrogate before a letter", {0x3D, 0xD8, 0x41, 0x00}, std::nullopt},
        {"two high surrogates, then a low one", {0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}, std::nullopt},
        {"big-endian lone surrogate", {0xFE, 0xFF, 0xD8, 0x3D}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf::decode_utf16_strict(c.reply.data(), c.reply.size()), c.text);
    }
}

TEST(DecodeUtf16Lenient, EverythingStoredStillShows) {
    struct {
        const char* what;
        bytes stored;
        std::u16string text;
    } const cases[] = {
        {"empty", {}, u""},
        {"little-endian", {0x4F, 0x00, 0x4B, 0x00}, u"OK"},
        {"odd last byte ignored", {0x4F, 0x00, 0x4B, 0x00, 0x58}, u"OK"},
        {"one byte", {0x58}, u""},
        {"NUL kept", {0x41, 0x00, 0x00, 0x00, 0x42, 0x00}, u"A\0B"s},
        {"a mark is text", {0xFF, 0xFE, 0x41, 0x00}, u"\xFEFF" "A"},
        {"the other mark is text", {0xFE, 0xFF}, u"\xFFFE"},
        {"surrogate pair", {0x3D, 0xD8, 0xB1, 0xDD}, MOUSE},
        {"lone high surrogate at the end", {0x41, 0x00, 0x3D, 0xD8}, u"A\xFFFD"},
        {"lone high surrogate before an odd byte", {0x3D, 0xD8, 0xDD}, u"\xFFFD"},
        {"high surrogate before a letter", {0x3D, 0xD8, 0x41, 0x00}, u"\xFFFD" "A"},
        {"lone low surrogate", {0xB1, 0xDD, 0x41, 0x00}, u"\xFFFD" "A"},
        {"high surrogate before a NUL", {0x3D, 0xD8, 0x00, 0x00}, u"\xFFFD\0"s},
        {"two high surrogates, then a low one", {0x3D, 0xD8, 0x3D, 0xD8, 0xB1, 0xDD}, u"\xFFFD" + MOUSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf::decode_utf16_lenient(c.stored.data(), c.stored.size()), c.text);
        // Into a string that held a longer text: nothing of it stays.
        std::u16string reused = u"a longer text, read before";
        utf::decode_utf16_lenient(c.stored.data(), c.stored.size(), reused);
        EXPECT_EQ(reused, c.text);
    }
}

// Long texts are decoded many units a step: a surrogate anywhere is still seen.
TEST(DecodeUtf16, ASurrogateDeepInALongTextIsSeenWherever) {
    for (const std::size_t at : {0u, 7u, 8u, 15u, 16u, 17u, 31u, 38u, 39u}) {
        SCOPED_TRACE(at);
        bytes stored;
        std::u16string lenient;
        for (std::size_t i = 0; i < 40; ++i) {
            const bool lone = i == at;
            stored.push_back(lone ? 0x3D : 0x41);
            stored.push_back(lone ? 0xD8 : 0x00);
            lenient += lone ? u'\xFFFD' : u'A';
        }
        EXPECT_EQ(utf::decode_utf16_lenient(stored.data(), stored.size()), lenient);
        EXPECT_EQ(utf::decode_utf16_strict(stored.data(), stored.size()), std::nullopt);
    }
}

TEST(CodePointCount, APairIsOneAndALoneSurrogateIsOne) {
    struct {
        const char* what;
        std::u16string text;
        std::size_t count;
    } const cases[] = {
        {"empty", u"", 0},
        {"basic plane", u"A\x2014\0"s, 3},
        {"surrogate pair", MOUSE, 1},
        {"pairs among letters", u"A" + MOUSE + u"B" + MOUSE, 4},
        {"lone high surrogate", u"\xD83D" "A", 2},
        {"lone low surrogate", u"\xDDB1", 1},
        {"low before high", u"\xDDB1\xD83D", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf::code_point_count(c.text), c.count);
    }
}

TEST(FirstCodePoints, NeverSplitsAPair) {
    struct {
        const char* what;
        std::u16string text;
        std::size_t count;
        std::u16string first;
    } const cases[] = {
        {"none", u"ABC", 0, u""},
        {"fewer than there are", u"ABC", 2, u"AB"},
        {"exactly as many", u"ABC", 3, u"ABC"},
        {"more than there are", u"ABC", 62, u"ABC"},
        {"empty text", u"", 5, u""},
        {"a pair counts once", u"A" + MOUSE + u"B", 2, u"A" + MOUSE},
        {"cut after a pair", MOUSE + MOUSE + MOUSE, 2, MOUSE + MOUSE},
        {"a lone high surrogate counts once", u"\xD83D" "AB", 2, u"\xD83D" "A"},
        {"a lone high surrogate at the end", u"A\xD83D", 2, u"A\xD83D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf::first_code_points(c.text, c.count), c.first);
    }
}

}  // namespace
