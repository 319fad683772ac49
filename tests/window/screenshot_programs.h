// Small programs that draw, for the screenshot tests: each draws on a frameless pop-up
// window that covers the whole 320 x 240 screen, so that the screenshot shows the drawing
// pixel for pixel and no text.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zintar::test {

struct DrawingProgram {
  std::string name;  // also the name of the reference picture
  std::string listing;
  std::string reference;  // another program's picture that this one must equal, if not its own
  std::string events;     // scripted input
  std::string shot;       // the picture a `screenshot` event takes, instead of the one at exit
};

// Test output names the program, not its bytes.
inline void PrintTo(const DrawingProgram& p, std::ostream* os) { *os << p.name; }

// The start every program shares: a pop-up without frame and menu over the whole screen.
inline const char* kCanvas = "WINSTYLE 80\nWINDOW 0,0-320,240\n";

// A dialog window of the program with one control of each kind.
inline const char* kDialogProgram =
    "DECLARE D%,N%,L%\n"
    "WINSTYLE 80\nWINDOW 0,0-320,240\n"
    "LET D%=@DIALOG(%HWND,\"Kunde\",20,16,280,200)\n"
    "LET N%=@STATIC(D%,\"Name:\",10,12,50,16)\n"
    "LET N%=@EDIT(D%,\"Meier\",64,8,120,22)\n"
    "LET N%=@GROUPBOX(D%,\"Art\",10,40,120,64)\n"
    "LET N%=@RADIO(D%,\"&Privat\",18,58,100,18)\n"
    "LET N%=@RADIO(D%,\"&Firma\",18,78,100,18)\n"
    "LET N%=@CHECKBOX(D%,\"&Aktiv\",140,44,100,18)\n"
    "LET L%=@LISTBOX(D%,\"\",140,66,120,60)\n"
    "LET N%=@LISTADD(L%,\"Berlin\")\n"
    "LET N%=@LISTADD(L%,\"Hamburg\")\n"
    "LET N%=@LISTADD(L%,\"K\xC3\xB6ln\")\n"
    "LET N%=@DEFBUTTON(D%,\"OK\",40,136,80,24)\n"
    "LET N%=@BUTTON(D%,\"Abbrechen\",140,136,80,24)\n";

inline std::vector<DrawingProgram> drawing_programs() {
  std::string c = kCanvas;
  std::vector<DrawingProgram> programs = {
      {"pen_styles",
       c +
           // Each row: a line, a rectangle and an ellipse in one pen style (0 solid, 1 dash,
           // 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null, 6 inside frame), with a red fill.
           "BRUSH 1,31\n"
           "PEN 0,1,0\nLINE 4,6-120,24\nRECT 130,4-200,28\nELLIPSE 210,4-300,28\n"
           "PEN 1,1,0\nLINE 4,38-120,56\nRECT 130,36-200,60\nELLIPSE 210,36-300,60\n"
           "PEN 2,1,0\nLINE 4,70-120,88\nRECT 130,68-200,92\nELLIPSE 210,68-300,92\n"
           "PEN 3,1,0\nLINE 4,102-120,120\nRECT 130,100-200,124\nELLIPSE 210,100-300,124\n"
           "PEN 4,1,0\nLINE 4,134-120,152\nRECT 130,132-200,156\nELLIPSE 210,132-300,156\n"
           "PEN 5,1,0\nLINE 4,166-120,184\nRECT 130,164-200,188\nELLIPSE 210,164-300,188\n"
           // Wide pens: solid is centred on the outline, inside frame stays inside the box.
           "PEN 0,5,31744\nLINE 8,202-116,232\nRECT 138,200-166,232\n"
           "PEN 6,5,31744\nRECT 170,200-198,232\nELLIPSE 210,200-300,232\n",
       "", "", ""},
      {"brushes",
       c +
           // Hollow, solid and the six hatches, then a style that keeps the last hatch.
           "PEN 0,1,0\n"
           "BRUSH 0,31\nRECT 8,8-72,64\n"
           "BRUSH 1,31\nRECT 88,8-152,64\n"
           "BRUSH 2,992\nRECT 168,8-232,64\n"
           "BRUSH 3,992\nRECT 248,8-312,64\n"
           "BRUSH 4,31744\nRECT 8,88-72,144\n"
           "BRUSH 5,31744\nRECT 88,88-152,144\n"
           "BRUSH 6,31744\nRECT 168,88-232,144\n"
           "BRUSH 7,31744\nRECT 248,88-312,144\n"
           "BRUSH -1,31\nELLIPSE 8,168-152,232\n"
           "BRUSH 1,32767\nBRUSH -1,31\nELLIPSE 168,168-312,232\n",
       "", "", ""},
      {"figures",
       c +
           "BRUSH 1,992\n"
           "RECT 8,8-88,68\nROUNDRECT 104,8-184,68;24,18\nELLIPSE 200,8-312,68\n"
           // From the right counter-clockwise to the top left: a three-eighths pie.
           "ARC 8,88-88,168;88,128;8,88\nPIE 104,88-184,168;184,128;104,88\nCHORD 200,88-312,168;312,128;200,88\n"
           // The same figures the other way round: from the top left to the right.
           "PEN 0,3,31\n"
           "ARC 8,176-88,236;8,176;88,206\nPIE 104,176-184,236;104,176;184,206\nCHORD 200,176-312,236;200,176;312,206\n",
       "", "", ""},
      {"edges",
       c +
           // Small figures whose edge pixels show the rules: right and bottom edges left out,
           // the last pixel of a line not drawn, a figure without pen one pixel smaller.
           "BRUSH 1,31\n"
           "RECT 4,4-9,8\nELLIPSE 12,4-22,14\nROUNDRECT 26,4-40,14;6,6\n"
           "LINE 44,4-54,4\nLINE 44,6-54,11\nMOVETO 56,4\nLINETO 56,12\n"
           "PIE 60,4-76,20;76,12;68,4\nCHORD 80,4-96,20;96,12;80,12\nARC 100,4-116,20;100,12;116,12\n"
           "PEN 5,1,0\nRECT 4,24-9,28\nELLIPSE 12,24-22,34\n"
           "PEN 0,1,0\nPSET 30,30,31\nPSET 31,30,992\nPSET 32,30,31744\n",
       "", "", ""},
      {"flood_fill",
       c +
           // A flood fill stops at its border colour: the ring between the ellipse and the
           // square, and the square, are filled each on its own. A border colour that does not
           // enclose the start point fills up to the edges of the window, around the figures.
           "BRUSH 0,0\n"
           "ELLIPSE 20,20-140,120\nRECT 60,50-100,90\nROUNDRECT 180,20-300,120;40,40\n"
           "BRUSH 1,992\nFILL 30,70,0\n"
           "BRUSH 3,31744\nFILL 80,70,0\n"
           "BRUSH 1,31\nFILL 10,200,0\n",
       "", "", ""},
      {"repaint_from_backing_image",
       // The window repaints only from its backing image: after being minimised and restored
       // it shows the same picture.
       c +
           "BRUSH 1,992\n"
           "RECT 8,8-88,68\nROUNDRECT 104,8-184,68;24,18\nELLIPSE 200,8-312,68\n"
           "ARC 8,88-88,168;88,128;8,88\nPIE 104,88-184,168;184,128;104,88\nCHORD 200,88-312,168;312,128;200,88\n"
           "PEN 0,3,31\n"
           "ARC 8,176-88,236;8,176;88,206\nPIE 104,176-184,236;104,176;184,206\nCHORD 200,176-312,236;200,176;312,206\n"
           "MINIMIZE\nRESTORE\n",
       "figures", "", ""},
      {"window_look",
       // The frame of the main window as the style setting 15 gives it: sizing border,
       // caption with system-menu, minimise and maximise boxes, the built-in menu bar.
       "CAPTION \"Fenster\"\nWINDOW 8,8-304,200\nBRUSH 1,31\nRECT 10,10-60,40\n", "", "", ""},
      {"system_menu_look",
       // The system menu, opened by a click on its box, while it waits for a choice.
       "CAPTION \"Fenster\"\nWINDOW 8,8-304,200\nWAITKEY\n", "", "click screen 20 20\nscreenshot menu.png\nkey 27\nkey 65\n",
       "menu.png"},
      {"module_icons",
       // Every icon of the module in rows of seven on a grey ground (the transparent pixels
       // show it), then the five system icons below.
       c + "BRUSH 1,12684\nRECT 0,0-320,240\n" +
           "DRAWICON \"BAUM\",8,8\n"
           "DRAWICON \"COMPUTER\",52,8\n"
           "DRAWICON \"DOS\",96,8\n"
           "DRAWICON \"DRUCKER\",140,8\n"
           "DRAWICON \"EDITOR\",184,8\n"
           "DRAWICON \"EIMER\",228,8\n"
           "DRAWICON \"EIS\",272,8\n"
           "DRAWICON \"FILEICON\",8,52\n"
           "DRAWICON \"GESICHT\",52,52\n"
           "DRAWICON \"KNOPF1\",96,52\n"
           "DRAWICON \"KNOPF2\",140,52\n"
           "DRAWICON \"MUELL\",184,52\n"
           "DRAWICON \"MUENZE\",228,52\n"
           "DRAWICON \"OVRAPL\",272,52\n"
           "DRAWICON \"SAND\",8,96\n"
           "DRAWICON \"STEIN\",52,96\n"
           "DRAWICON \"TEXT\",96,96\n"
           "DRAWICON \"WASSER\",140,96\n"
           "DRAWICON \"WEG\",184,96\n"
           "DRAWICON \"WINDOWS\",228,96\n"
           "DRAWICON \"ZINTAR\",272,96\n" +
           "SYSICON 0,8,160\nSYSICON 1,52,160\nSYSICON 2,96,160\nSYSICON 3,140,160\nSYSICON 4,184,160\n",
       "", "", ""},
      {"window_icon_minimized",
       // The class icon the window-icon command gives is what the minimised window shows.
       "WINDOW 8,8-304,200\nWINICON \"GESICHT\"\nMINIMIZE\n", "", "", ""},
      {"icon_controls",
       // Icon statics on the main window show the module icon their text names at 32 x 32;
       // a name without an icon leaves the control empty.
       c + "BRUSH 1,12684\nRECT 0,0-320,240\n"
           "DECLARE A%,B%,C%\nLET A%=@ICONCTRL(%HWND,\"WASSER\",10,10)\nLET B%=@ICONCTRL(%HWND,\"1\",60,10)\n"
           "LET C%=@ICONCTRL(%HWND,\"NIX\",110,10)\n",
       "", "", ""},
      {"message_box_look",
       // A headless message box is the window system's box: a screenshot while it is open
       // shows it over the main window, with its icon and buttons, the default one framed.
       "CAPTION \"Fenster\"\nWINDOW 8,8-304,200\nMSGBOX \"Wirklich beenden?\",\"Frage\",36\n", "",
       "screenshot box.png\nanswer 7\n", "box.png"},
      {"message_box_icon_hand",
       // The message box draws the system icon of its style.
       "CAPTION \"Fenster\"\nWINDOW 8,8-304,200\nMSGBOX \"Stopp!\",\"Box\",16\n", "",
       "screenshot box.png\nanswer 1\n", "box.png"},
      {"message_box_icon_exclamation",
       // The message box draws the system icon of its style.
       "CAPTION \"Fenster\"\nWINDOW 8,8-304,200\nMSGBOX \"Achtung!\",\"Box\",48\n", "",
       "screenshot box.png\nanswer 1\n", "box.png"},
      {"dialog_3d",
       // A dialog window with its controls in the 3-D look the built-in 3-D controls
       // library gives: a grey face, edit field and list sunken, white inside, the group
       // box etched, check box and radio buttons sunken, the buttons raised.
       std::string(kDialogProgram), "", "", ""},
      {"message_box_icon_asterisk",
       // The message box draws the system icon of its style.
       "CAPTION \"Fenster\"\nWINDOW 8,8-304,200\nMSGBOX \"Hinweis.\",\"Box\",64\n", "",
       "screenshot box.png\nanswer 1\n", "box.png"},
  };
  // A message box over the drawing: afterwards the window is repainted from its backing
  // image, so the picture at the end equals the drawing alone.
  for (const DrawingProgram& p : std::vector<DrawingProgram>(programs))
    if (p.name == "brushes")
      programs.push_back({"brushes_after_message_box", p.listing + "MSGBOX \"Fertig\",\"Pinsel\",64\n", "brushes", "", ""});
  return programs;
}

}  // namespace zintar::test
