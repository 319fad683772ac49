// Random but well-formed program listings for the tests that run a program from its decoded
// lines and from its text and compare the two: assignments, PRINT, IF blocks, bounded WHILE
// loops, a procedure with parameters and a local, and a recursive procedure whose levels
// hide the program's variables with parameters, conditional locals and locals declared in
// a loop, read by a subroutine shared with the main program; nested calls of number,
// comparison and string functions, a user function, the parameter slots and the arrays;
// undeclared names (warnings), indexes out of range and divisions by zero inside nested
// calls (errors), the error mode switched between statements, and values shown in message
// boxes and printed. Every loop runs a bounded number of times, so each program ends on its
// own; its lines run several times, so later runs read the decoded form.
//
// The choices come from a function `pick(lo, hi)` giving a number in lo..hi: a random
// engine for the differential test, the fuzzer's input for the fuzz target.
#pragma once

#include <functional>
#include <string>

namespace zintar::test {

class ProgramGenerator {
 public:
  using Pick = std::function<int(int lo, int hi)>;
  // `max_rounds`: the most times the main loop runs (at least one).
  explicit ProgramGenerator(Pick pick, int max_rounds = 4) : pick_(std::move(pick)), max_rounds_(max_rounds) {}

  std::string program() {
    std::string p = "DEFFN twice 1)@CONCAT$(@PAR$(1),@PAR$(1))\n";
    p += "DECLARE A%,B&,C!,D$,E$,K%,J%\nDIM% 4\nDIM$ 3\nLET K%=0\n";
    // Mostly in the error mode that goes on after an error, so that the loops run on.
    if (pick(0, 3) != 0) p += "ERRORMODE -1\n";
    int top = pick(2, 6);
    for (int i = 0; i < top; ++i) p += block(0);
    p += "WHILE @LT(K%," + std::to_string(pick(1, max_rounds_)) + ")\n";
    int lines = pick(3, 9);
    for (int i = 0; i < lines; ++i) p += block(1);
    p += "  CALL SHADOW K%," + number(1) + "\n  LET E$=@twice(@PAR$(0))\n";
    if (pick(0, 1)) p += "  CALL DEEP " + std::to_string(pick(0, 3)) + "," + number(1) + "\n";
    p += "  INC K%\nWEND\n";
    p += "CALL DEEP " + std::to_string(pick(0, 4)) + "," + number(1) + "\n";
    if (pick(0, 1)) p += "DECLARE A%\n";  // hides the program's A% for good
    p += "GOSUB \"SHOW\"\n";
    p += "ERRORMODE 0\n";
    p += "LET D$=A%;\"/\";B&;\"/\";C!;\"/\";E$;\"/\";@ARR%(1);\"/\";@ARR$(2)\nMSGBOX D$,\"Ende\",0\n";
    p += "PRINT A%;B&;C!\nPRINT D$\nEND\n";
    p += deep();
    // F! takes the table position that a local C! of the recursive procedure had.
    p += "PROC SHADOW\n  DECLARE F!\n  PARAMS A%,C!\n  DECLARE B&\n  LET F!=0.5\n  LET B&=@ADD(A%,C!)\n";
    int body = pick(1, 4);
    for (int i = 0; i < body; ++i) p += "  " + statement() + "\n";
    p += "  GOSUB \"SHOW\"\n";
    p += "  LET E$=" + text(1) + ";B&;\"/\";A%;\"/\";C!\n  MSGBOX E$,\"Prozedur\",0\n";
    p += "  RETURN " + (pick(0, 1) ? std::string("B&") : number(2)) + "\nENDPROC\n";
    return p;
  }

 private:
  int pick(int lo, int hi) { return pick_(lo, hi); }

  std::string indent(int depth) { return std::string(2 * static_cast<size_t>(depth + 1), ' '); }

  // A procedure that calls itself: at every level a parameter hides the program's B& and,
  // when asked to, a local hides C!; a loop declares a local A% again on every pass; a
  // subroutine run with GOSUB from the program and from every level reads the three names,
  // and the lines after the inner call read the outer level's variables again.
  std::string deep() {
    std::string d = "SHOW:\n  LET D$=A%;\"/\";B&;\"/\";C!\n  PRINT D$\nRETURN\n";
    d += "PROC DEEP\n  PARAMS N%,B&\n";
    d += "  IF @EQ(@MOD(N%,2)," + std::to_string(pick(0, 1)) + ")\n    DECLARE C!\n    LET C!=" + number(1) + "\n  ENDIF\n";
    d += "  GOSUB \"SHOW\"\n";
    d += "  LET J%=0\n  WHILE @LT(J%," + std::to_string(pick(0, 2)) + ")\n";
    d += "    LET B&=@ADD(B&,A%)\n    DECLARE A%\n    LET A%=@ADD(J%," + number(1) + ")\n    INC J%\n  WEND\n";
    d += "  IF @GT(N%,0)\n    CALL DEEP @SUB(N%,1),@ADD(B&,N%)\n  ENDIF\n";
    d += "  " + statement() + "\n  GOSUB \"SHOW\"\n";
    d += "  RETURN " + (pick(0, 1) ? std::string("@ADD(B&,@PAR&(0))") : number(2)) + "\nENDPROC\n";
    return d;
  }

  // A statement, an IF block or a short loop of its own (only at the top two levels).
  std::string block(int depth) {
    int k = depth < 2 ? pick(0, 9) : 0;
    if (k == 8) {
      std::string b = indent(depth) + (pick(0, 1) ? "IF " : "IFNOT ") + condition() + "\n";
      b += indent(depth + 1) + statement() + "\n";
      if (pick(0, 1)) b += indent(depth) + "ELSE\n" + indent(depth + 1) + statement() + "\n";
      return b + indent(depth) + "ENDIF\n";
    }
    if (k == 9) {
      std::string b = indent(depth) + "LET J%=0\n";
      b += indent(depth) + "WHILE @LT(J%," + std::to_string(pick(0, 3)) + ")\n";
      b += indent(depth + 1) + statement() + "\n" + indent(depth + 1) + "INC J%\n";
      return b + indent(depth) + "WEND\n";
    }
    return indent(depth) + statement() + "\n";
  }

  std::string condition() {
    switch (pick(0, 3)) {
      case 0: return "@LT(" + number(2) + "," + number(1) + ")";
      case 1: return "@EQ(" + number(1) + "," + number(1) + ")";
      case 2: return "@GT(@LEN(" + text(1) + "),2)";
      default: return number(1);
    }
  }

  std::string statement() {
    switch (pick(0, 13)) {
      case 0: return "LET A%=@MOD(" + number(2) + ",300)";
      case 1: return "LET B&=" + number(3);
      case 2: return "LET C!=" + number(3);
      case 3: return "LET D$=" + text(2) + "," + number(1) + ";" + text(1);
      case 4: return "LET E$=" + text(3);
      case 5: return "MSGBOX " + text(2) + ",\"Wert\",0";
      case 6: return "PRINT " + text(2) + ";" + number(2);
      case 7: return "ARR% " + std::to_string(pick(0, 5)) + "=" + number(2);
      case 8: return "ARR$ " + std::to_string(pick(0, 3)) + "=" + text(2);
      case 9: return "LET D$=" + number(2);  // StringResult of a number
      case 10: {
        static const char* const kModes[] = {"-1", "-1", "-1", "0", "1", "2"};
        return std::string("ERRORMODE ") + kModes[pick(0, 5)];
      }
      case 11: return "LET B&=@ADD(B&," + number(2) + ")";
      case 12: return "LET A%=@LEN(" + text(2) + ")";
      default: return "LET C!=@DIV(" + number(2) + "," + number(2) + ")";
    }
  }

  std::string number(int depth) {
    int k = pick(0, depth > 0 ? 19 : 8);
    switch (k) {
      case 0: return std::to_string(pick(-40, 900));
      case 1: return std::to_string(pick(0, 99)) + "." + std::to_string(pick(0, 99));
      case 2: return "A%";
      case 3: return "B&";
      case 4: return "C!";
      case 5: return pick(0, 3) == 0 ? "z%" : "a%";  // undeclared, and a name in lower case
      case 6: return pick(0, 1) ? "$1F" : "12x";     // the "$" form and a literal that warns
      case 7: return "K%";
      case 8: return "0";
      case 9: return "@ADD(" + number(depth - 1) + "," + number(depth - 1) + ")";
      case 10: return "@MUL(" + number(depth - 1) + ",3)";
      case 11: return "@DIV(" + number(depth - 1) + "," + (pick(0, 2) ? "7.0" : number(depth - 1)) + ")";
      case 12: return "@LEN(" + text(depth - 1) + ")";
      case 13: return "@POS(\"b\"," + text(depth - 1) + ")";
      case 14: return "@SUB(" + number(depth - 1) + ",@IDIV(" + number(depth - 1) + "," + number(depth - 1) + "))";
      case 15: return "@MOD(" + number(depth - 1) + "," + number(depth - 1) + ")";
      case 16: return "@ARR%(" + number(depth - 1) + ")";  // an index out of range is an error
      case 17: return "@PAR&(" + std::to_string(pick(0, 2)) + ")";
      case 18: return "@GT(" + number(depth - 1) + "," + number(depth - 1) + ")";
      default: return "@ABS(" + number(depth - 1) + ")";
    }
  }

  std::string text(int depth) {
    int k = pick(0, depth > 0 ? 12 : 5);
    switch (k) {
      case 0: return "\"abc\"";
      case 1: return "\"a\\tb\"";  // an escape: read from the text every time
      case 2: return "D$";
      case 3: return "E$";
      case 4: return "\"x,y;z\"";
      case 5: return "y$";  // never declared
      case 6: return "@MID$(" + text(depth - 1) + "," + number(depth - 1) + ",3)";  // a start below 1 is an error
      case 7: return "@CONCAT$(" + text(depth - 1) + "," + number(depth - 1) + ")";
      case 8: return "@UPPER$(" + text(depth - 1) + ")";
      case 9: return "@STR$(" + number(depth - 1) + ")";
      case 10: return "@twice(" + text(depth - 1) + ")";
      case 11: return "@ARR$(" + std::to_string(pick(0, 4)) + ")";
      default: return "@PAR$(" + std::to_string(pick(0, 2)) + ")";
    }
  }

  Pick pick_;
  int max_rounds_;
};

}  // namespace zintar::test
