#pragma once
// A run of changes to the screen model such as the door makes them, one
// step at a time: a whole screen in windows, the time-out bar's next block,
// the cursor alone, blinking text, a window that scrolls, a cleared window,
// the whole screen given back, the cursor hidden and shown. The console
// renderer's tests draw each step and compare what is shown with the model;
// render_probe applies them on a real terminal.
#include <string>

#include "platform/console/screen_model.h"

namespace fenq {

inline constexpr int kConsoleSteps = 10;

inline void ApplyConsoleStep(ScreenModel& m, int step) {
  static std::string saved;
  switch (step) {
    case 0:
      m.ClearAll();
      m.DefineWindow(1, 1, 1, 22, 80);
      m.DefineWindow(2, 23, 1, 25, 80);
      m.SelectWindow(1);
      m.SetAttribute(Attribute(13, 0));
      m.Print("\xC9\xCD\xCD\xCD\xBB Question 1 \xB0\xB1\xB2\r\n");
      m.SetAttribute(Attribute(15, 1));
      m.Print("Which river flows through Paris?\r\n");
      for (int c = 1; c <= 80; ++c) m.Put(24, c, static_cast<std::uint8_t>(c % 2 ? '-' : '='), Attribute(0, 7));
      m.Put(25, 1, 'N', Attribute(14, 4));
      m.Locate(19, 54);
      saved = m.Save();
      break;
    case 1: m.Put(20, 10, 0xDB, Attribute(14, 0)); break;
    case 2: m.Locate(3, 7); break;
    case 3:
      m.SetAttribute(static_cast<std::uint8_t>(0x80 | Attribute(12, 0)));
      m.Locate(10, 5);
      m.Print("Time is up!");
      break;
    case 4:
      m.SetAttribute(Attribute(10, 0));
      m.Locate(22, 1);
      m.Print("the last row\r\nscrolled once\r\nand twice");
      break;
    case 5:
      m.SetAttribute(Attribute(7, 1));
      m.ClearWindow();
      break;
    case 6: m.Restore(saved); break;
    case 7: m.cursorHidden = true; break;
    case 8: m.cursorHidden = false; break;
    case 9:
      // Written over with what is there already: the model changes its
      // count, not its cells.
      m.Put(20, 10, 0xDB, Attribute(14, 0));
      break;
  }
}

}  // namespace fenq
