#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace talvoren::gui {

// A form is data: the window and a table of its controls, built into real windows by Form.

enum class ControlKind {
  TabControl,
  GroupBox,
  ReportList,
  Edit,
  Button,
  Label,
  Link,  // a label that acts: reached by Tab, clicked, Space or Enter; drawn as its text
  ComboBox,
  StatusBar,
  Timer,       // a component: no window of its own
  FileDialog,  // a component: no window of its own
};

// Client pixels: left, top, width, height. A control in a group box is placed relative to it,
// a control on a tab page relative to the tab control.
struct Place {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Character height in pixels; 0 keeps the system's default font. An empty face picks the
// system's default face of the Chinese (GB2312) character set.
struct FontSpec {
  std::string face;
  int height = 0;
  bool bold = false;
};

// How a control follows its container when the window is made larger or smaller than its table:
// a box that grows wider or taller, or a control that moves with the right or bottom edge. A
// container's own change of size is what its controls follow.
enum Follows : unsigned {
  kStaysPut = 0,
  kGrowsWide = 1,
  kMovesRight = 2,
  kGrowsTall = 4,
  kMovesDown = 8,
};

struct ColumnSpec {
  std::string title;
  int width = 0;
};

struct ControlSpec {
  std::string name;
  ControlKind kind = ControlKind::Label;
  std::string parent;  // "" for the window itself
  int page = 0;        // which tab's page, when the parent is a tab control
  Place place;
  std::string text;
  FontSpec font;
  bool disabled = false;
  bool readOnly = false;
  bool ownerData = false;  // a report list that keeps no texts: it shows rows kept elsewhere
  bool transparent = false;
  bool handCursor = false;
  std::optional<COLORREF> textColour;
  std::vector<std::string> items;  // combo box items, tab captions
  int selection = -1;
  std::vector<ColumnSpec> columns;
  std::vector<int> partWidths;  // status bar
  std::vector<std::string> partTexts;
  unsigned follows = kStaysPut;  // Follows flags
  // A report list: its selection stays marked while the focus is elsewhere.
  bool selectionAlwaysShown = false;
  // A report list: the column that takes the width the others leave, beside any scroll bar; -1
  // when the columns keep their widths.
  int fillColumn = -1;
  // An edit box of several lines, which wraps its words and scrolls up and down. With a key
  // handler, Enter and Esc are the handler's alone; Ctrl+Enter and Shift+Enter type a line break.
  bool multiLine = false;
};

struct WindowSpec {
  std::wstring className;
  std::string caption;
  int outerWidth = 0;
  int outerHeight = 0;
  DWORD style = WS_OVERLAPPEDWINDOW;
  DWORD exStyle = 0;
  std::vector<ControlSpec> controls;
  // A window with a sizing frame may be made this much smaller than its table's client area, in
  // 96-DPI pixels; never smaller than that.
  int mayShrinkWidth = 0;
  int mayShrinkHeight = 0;
};

enum class Event {
  Created,
  PositionChanged,
  Destroying,
  Resized,  // the window's client area changed size, once its controls have followed
  Clicked,
  TextChanged,
  ItemSelected,
  DoubleClicked,
  ColumnClicked,  // a report list's column header
  ColumnResized,  // a report list's column, dragged to a new width by the user
  ContextMenu,    // right click, the menu key or Shift+F10; x and y -1 from the keyboard
  KeyDown,
  FocusLost,  // an edit box gave the keyboard focus away
  MouseDown,
  TimerElapsed,
};

// Whether a control of this kind ever raises the event; the window itself raises only Created,
// PositionChanged, Destroying and Resized.
bool controlRaisesEvent(ControlKind kind, Event event);
bool windowRaisesEvent(Event event);

// The event's own data: key code and shift state, or mouse button, shift state and position.
struct EventArgs {
  int keyCode = 0;
  int button = 0;  // 1 left, 2 right, 4 middle
  int shift = 0;   // 1 shift, 2 control, 4 alt
  int x = 0;
  int y = 0;
  int column = 0;  // the column whose header was clicked
};

}  // namespace talvoren::gui
