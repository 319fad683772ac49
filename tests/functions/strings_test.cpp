// The string functions: results, the registers beside StringResult, and their errors.
#include "core/api.h"
#include "core/state.h"
#include "platform/font/codepage.h"
#include "platform/host/cp1252.h"
#include "platform/host/cp437.h"
#include "tests/functions/fixture.h"
#include "tests/support/runtime.h"

namespace zintar::test {
namespace {

using core::kInt;
using core::kString;

class Strings : public FunctionTest {};

// Rows whose numeric registers are not the point: only the text and the value kind.
struct TextCase {
  const char* expr;
  const char* result;
};

TEST_F(Strings, TextResults) {
  const TextCase table[] = {
      {"@REPLACE$(\"aXbXc\",\"X\",\"123\")", "a123b123c"},
      {"@REPLACE$(\"aXbXc\",\"X\",\"XX\")", "aXXbXXc"},
      {"@REPLACE$(\"aaa\",\"aa\",\"b\")", "ba"},
      {"@REPLACE$(\"abc\",\"\",\"Z\")", "abc"},
      {"@ELEMENT$(\"a,b,c\",2,\",\")", "b"},
      {"@ELEMENT$(\"a,b,c\",3,\",\")", "c"},
      {"@ELEMENT$(\"a,b,c\",4,\",\")", ""},
      {"@ELEMENT$(\"abc\",1,\",\")", "abc"},
      {"@ELEMENT$(\"a,b,c\",257,\",\")", "a"},
      {"@ELEMENT$(\"a::b::c\",3,\"::\")", "c"},
      {"@ELEMENT$(\",x\",1,\",\")", ""},
      {"@ELEMENT$(\"a,b\",1,\"\")", "a,b"},
      {"@ELEMENT$(\"a,b\",2,\"\")", ""},
      {"@CHR$(65)", "A"},
      {"@CHR$(321)", "A"},
      {"@CONCAT$(\"ab\",\"cd\")", "abcd"},
      {"@CONCAT$(\"x\",1.50)", "x1.50"},  // a number's written text
      {"@MID$(\"abcdef\",2,3)", "bcd"},
      {"@MID$(\"abc\",3,10)", "c"},
      {"@MID$(\"abc\",4,1)", ""},
      {"@MID$(\"abc\",2,0)", ""},
      {"@MID$(\"abc\",2,-5)", ""},
      {"@DELETE$(\"abcdef\",2,3)", "aef"},
      {"@DELETE$(\"abc\",2,99)", "a"},
      {"@DELETE$(\"abc\",4,1)", "abc"},
      {"@DELETE$(\"abc\",1,0)", "abc"},
      {"@INSERT$(\"X\",\"abc\",1)", "Xabc"},
      {"@INSERT$(\"X\",\"abc\",3)", "abXc"},
      {"@INSERT$(\"X\",\"abc\",4)", "abcX"},
      {"@INSERT$(\"X\",\"abc\",10)", "abcX"},
      {"@TRIM$(\"  a b \\t\")", "a b"},
      {"@TRIM$(\"\")", ""},
      {"@UPPER$(\"abz\xC3\xA4\xC3\xBE\xC3\x9F\xC3\xB7\xC3\xBF\")", "ABZ\xC3\x84\xC3\x9E\xC3\x9F\xC3\xB7\xC3\xBF"},  // äþß÷ÿ
      {"@LOWER$(\"ABZ\xC3\x84\xC3\x97\xC3\x9E\")", "abz\xC3\xA4\xC3\x97\xC3\xBE"},  // Ä×Þ
      {"@STR$(2.5)", "2.500000"},
      {"@STR$(-42)", "-42"},
      {"@STR$(@DIV(1,3))", "0.333333"},
      {"@STR$(@PI())", "3.141593"},
      // A text argument: its LongResult as the reader left it.
      {"@STR$(@CHR$(65))", "65"},
      {"@STR$($1F)", "31"},
  };
  for (const TextCase& c : table) {
    SCOPED_TRACE(c.expr);
    const core::Registers& r = value(c.expr);
    EXPECT_EQ(r.kind, kString);
    EXPECT_EQ(platform::cp1252_to_utf8(r.s.str()), c.result);
  }
}

TEST_F(Strings, ResultsAreCutAt255Characters) {
  declare_string("A$", std::string(200, 'a'));
  EXPECT_EQ(value("@CONCAT$(A$,A$)").s.size(), 255);
  EXPECT_EQ(value("@INSERT$(A$,A$,2)").s.size(), 255);
  EXPECT_EQ(value("@REPLACE$(A$,\"a\",\"bb\")").s.str(), std::string(255, 'b'));
}

TEST_F(Strings, NumericResultsAndTheOtherRegisters) {
  const Expect table[] = {
      {"@LEN(\"abc\")", kInt, 3, 3, 3.0, "abc"},
      {"@LEN(\"\")", kInt, 0, 0, 0.0},
      {"@POS(\"b\",\"abcb\")", kInt, 2, 2, 2.0},
      {"@POS(\"x\",\"abc\")", kInt, 0, 0, 0.0},
      {"@POS(\"\",\"abc\")", kInt, 0, 0, 0.0},
      {"@ASC(\"A\")", kInt, 65, 65, 65.0},
      {"@ASC(\"\")", kInt, 0, 0, 0.0},
      {"@ASC(\"\xC3\xA4\")", kInt, 228, 228, 228.0},
      {"@SEQ(\"a\",\"a\")", kInt, 1, 1, 1.0},
      // The written forms are compared.
      {"@SEQ(1.0,1)", kInt, 0, 0, 0.0},
      {"@SNE(1.0,1)", kInt, 1, 1, 1.0},
      {"@SLT(\"ab\",\"abc\")", kInt, 1, 1, 1.0},
      {"@SLT(\"B\",\"a\")", kInt, 1, 1, 1.0},
      {"@SLT(\"\xC3\xA4\",\"z\")", kInt, 0, 0, 0.0},  // unsigned codes: ä (228) is above z
      {"@SGT(\"b\",\"a\")", kInt, 1, 1, 1.0},
      {"@SGT(\"a\",\"a\")", kInt, 0, 0, 0.0},
      // After a string function FloatResult is LongResult as the last argument left it;
      // IntResult is not replaced.
      {"@CONCAT$(\"x\",70000)", kString, 4464, 70000, 70000.0, "x70000"},
      // The integer arguments are IntResults: the literal 2.5 has none, so the count is 0.
      {"@MID$(\"abc\",1,2.5)", kString, 0, 0, 0.0, ""},
      {"@CHR$(66)", kString, 66, 66, 66.0, "B"},
  };
  for (const Expect& e : table) check_registers(value(e.expr), e);
}

TEST_F(Strings, CharacterOfCode256IsCode0) {
  const core::Registers& r = value("@CHR$(256)");
  ASSERT_EQ(r.s.size(), 1);
  EXPECT_EQ(r.s[0], 0);
}

TEST_F(Strings, NumberToTextFollowsTheWidthAndDecimalsSettings) {
  core::NumberFormat& f = core::number_format();
  f.width = 8;
  EXPECT_EQ(value("@STR$(42)").s.str(), "      42");
  EXPECT_EQ(value("@STR$(2.5)").s.str(), "2.500000");  // longer than the field: not cut
  f.decimals = 2;
  EXPECT_EQ(value("@STR$(2.345)").s.str(), "    2.35");
  f.decimals = 0;
  EXPECT_EQ(value("@STR$(2.5)").s.str(), "       3");  // halves away from zero
  f.width = 0;
  // Every decimal asked for is written, up to the 255 characters of a text.
  f.decimals = 220;
  EXPECT_EQ(value("@STR$(1.5)").s.str(), "1.5" + std::string(219, '0'));
  f.decimals = 300;
  EXPECT_EQ(value("@STR$(-1.5)").s.str(), "-1.5" + std::string(251, '0'));
  f.decimals = -1;
  EXPECT_EQ(value("@STR$(1234.5)").s.str(), "1.2345000000E+03");
  EXPECT_EQ(value("@STR$(-0.00012345)").s.str(), "-1.2345000000E-04");
  EXPECT_EQ(value("@STR$(0.0)").s.str(), "0.0000000000E+00");
  EXPECT_EQ(value("@STR$(@MUL(1E38,1E38))").s.str(), "1.0000000000E+76");
  // A long stays a whole number in scientific mode.
  EXPECT_EQ(value("@STR$(12)").s.str(), "12");
  f.width = 20;
  EXPECT_EQ(value("@STR$(1.5)").s.str(), "    1.5000000000E+00");
}

TEST_F(Strings, ScrambleMixesTheTopBitsWithThePattern) {
  EXPECT_EQ(value("@SCRAMBLE$(\"abc\")").s.str(), "abc");  // no pattern yet
  // A pattern of 0x40 everywhere flips bit 6 of each character.
  ASSERT_TRUE(run_in_process("SCRAMBLE \"A\""));  // "A" mod 4 is 1: 0x40 everywhere
  EXPECT_EQ(value("@SCRAMBLE$(\"AB\")").s.str(), std::string("\x01\x02"));
  // Position 1 pairs with the last pattern character, position 255 with the first.
  // "B" gives 0x80, "D" 0, "C" 0xC0: 255 characters are the pattern as they stand.
  declare_string("P$", "B" + std::string(253, 'D') + "C");
  ASSERT_TRUE(run_in_process("SCRAMBLE P$"));
  declare_string("T$", std::string(255, 'a'));  // 0x61
  const Text& r = value("@SCRAMBLE$(T$)").s;
  EXPECT_EQ(r[0], 0x61 ^ 0xC0);
  EXPECT_EQ(r[1], 0x61);
  EXPECT_EQ(r[254], 0x61 ^ 0x80);
  // Twice gives the text back.
  ASSERT_TRUE(run_in_process("SCRAMBLE \"C\""));  // 0xC0 everywhere
  EXPECT_EQ(value("@SCRAMBLE$(@SCRAMBLE$(\"Hallo\xC3\xA4\"))").s.str(), "Hallo\xE4");
  expect_error("@SCRAMBLE$(5)", 216, "5");
}

TEST_F(Strings, AnsiAndOemConversion) {
  // Ä is 0x8E in code page 437, ß 0xE1; a letter the OEM set lacks loses its accent.
  EXPECT_EQ(value("@ANSITOOEM$(\"\xC3\x84\xC3\x9F\xC3\x80" "a\")").s.str(), "\x8E\xE1" "Aa");
  EXPECT_EQ(value("@OEMTOANSI$(\"{8E}{E1}{C4}{B3}{C9}\")").s.str(), "\xC4\xDF-|+");
  // The conversion stops at the first character of code 0.
  EXPECT_EQ(value("@ANSITOOEM$(@CONCAT$(\"ab\",@CHR$(0)))").s.str(), "ab");
  expect_error("@OEMTOANSI$(1)", 216, "1");
}

// The conversion keeps every character that both sets have, as the OEM font shows it, and
// maps the others to a character the other set has.
TEST(OemTables, AgreeWithTheOemFontsCharacterSet) {
  for (int b = 0x80; b < 0x100; ++b) {
    char32_t ansi = platform::cp1252_to_unicode(static_cast<uint8_t>(b));
    uint8_t oem = platform::ansi_to_oem(static_cast<uint8_t>(b));
    bool oem_has_it = false;
    for (int o = 0x80; o < 0x100; ++o) oem_has_it |= platform::font::cp437_to_unicode(static_cast<uint8_t>(o)) == ansi;
    if (oem_has_it) {
      EXPECT_EQ(platform::font::cp437_to_unicode(oem), ansi) << b;
      EXPECT_EQ(platform::oem_to_ansi(oem), b) << b;  // and back
    }
    char32_t back = platform::cp1252_to_unicode(platform::oem_to_ansi(static_cast<uint8_t>(b)));
    bool ansi_has_it = false;
    for (int a = 0x20; a < 0x100; ++a)
      ansi_has_it |= platform::cp1252_to_unicode(static_cast<uint8_t>(a)) == platform::font::cp437_to_unicode(static_cast<uint8_t>(b));
    if (ansi_has_it) {
      EXPECT_EQ(back, platform::font::cp437_to_unicode(static_cast<uint8_t>(b))) << b;
    }
  }
}

TEST_F(Strings, RaiseTheirErrors) {
  expect_error("@ELEMENT$(\"a,b\",0,\",\")", 205);
  expect_error("@ELEMENT$(\"a,b\",-1,\",\")", 205);
  expect_error("@MID$(\"abc\",0,1)", 204);
  expect_error("@DELETE$(\"abc\",0,1)", 204);
  expect_error("@INSERT$(\"x\",\"abc\",0)", 204);
  expect_error("@REPLACE$(\"abc\",1,\"x\")", 216, "1");
  expect_error("@REPLACE$(\"abc\",\"a\",2)", 216, "2");
}

TEST_F(Strings, ErrorModeMinusOneGoesOnWithSafeTexts) {
  core::error_registers().mode = -1;
  EXPECT_EQ(value("@MID$(\"abc\",0,1)").s.str(), "");
  EXPECT_EQ(value("@DELETE$(\"abc\",0,1)").s.str(), "abc");
  EXPECT_EQ(value("@INSERT$(\"x\",\"abc\",-3)").s.str(), "abc");
  EXPECT_EQ(value("@ELEMENT$(\"a,b\",0,\",\")").s.str(), "");
  EXPECT_EQ(core::error_registers().last_number, 205);
}

}  // namespace
}  // namespace zintar::test
