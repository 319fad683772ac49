// A sample program of text output for the reference picture: the three grid fonts, grid
// colours, the 16 colours of the attribute, boxes in each style, free text in a user font,
// straight and rotated. It runs on a frameless window over a 640 x 480 screen, so that the
// screenshot and the backing image are the same picture.
#pragma once

#include <string>

namespace zintar::test {

inline std::string sample_program() {
  std::string p = "WINSTYLE 80\nWINDOW 0,0-640,480\n";
  p += R"(PRINT "Schwarz auf Weiß: ANSI fixed, OEM fixed, system fixed"
FONT 0
PRINT "FONT 0 ÄÖÜ äöü ß 0123456789"
FONT 1
PRINT "FONT 1 {C9}{CD}{BB} {B0}{B1}{B2} {03}{04}{05}{06}"
FONT 2
COLOR 14,1
PRINT "Gelb auf Dunkelblau"
COLOR 15,4
PRINT "Weiß auf Dunkelrot";
COLOR 0,15
PRINT
PRINT
COLOR 10,0
PRINT " 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 "
COLOR 0,15
TBOX 9,2-13,30;1
PRINT "doppelt"
TBOX 9,32-13,60;2
PRINT "waagrecht doppelt"
TBOX 14,2-17,30;0
PRINT "einfach"
TBOX 14,32-17,60;3
PRINT "ohne Rand"
CHARSET 0
SETFONT "Arial",24,0,1,0,0
TEXTCOLOR 31744,-1
TEXTAT 20,280,"Freier Text in Arial"
TEXTANGLE 300
SETFONT "Times New Roman",20,0,0,1,1
TEXTCOLOR 31,32767
TEXTAT 300,380,"gedreht"
LOCATE 30,1
COLOR 0,15
PRINT "Ende")";
  p += "\n";
  // A row of cells in each of the 16 colours.
  for (int c = 0; c < 16; ++c)
    p += "LOCATE 6," + std::to_string(1 + 2 * c) + "\nCOLOR 0," + std::to_string(c) + "\nPRINT \"  \";\n";
  return p;
}

}  // namespace zintar::test
