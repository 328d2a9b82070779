#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/display_scale.h"
#include "gui/controls.h"
#include "gui/form_table.h"
#include "gui/handles.h"

namespace talvoren::gui {

// A top-level window built from its WindowSpec. Controls are found by their names; asking for a
// name the form does not have, or for the wrong kind, is a fatal error of the run time.
class Form {
 public:
  explicit Form(WindowSpec spec);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  ~Form();

  // Creates the window and its controls, then raises created and position changed. False when
  // the window could not be created.
  bool load();
  bool isLoaded() const { return window_ != nullptr; }
  // Completed later, by the message loop.
  void destroy();
  HWND handle() const { return window_; }

  // Binds a handler to an event of a control, or of the window itself when `control` is "".
  // An event that the control's kind never raises is refused (false, and a failed assertion in a
  // debug build): a handler bound to it would silently never run.
  bool on(std::string_view control, Event event, Handler handler);
  // Every (control name, event) with a handler, the window's own under "", in table order.
  std::vector<std::pair<std::string, Event>> boundEvents() const;

  Control& control(std::string_view name);
  Edit& edit(std::string_view name);
  Button& button(std::string_view name);
  ComboBox& comboBox(std::string_view name);
  ReportList& reportList(std::string_view name);
  StatusBar& statusBar(std::string_view name);
  TabControl& tabControl(std::string_view name);
  Timer& timer(std::string_view name);

  // A key chord that works wherever the focus is in this window, e.g. Ctrl+S: `modifiers` as
  // ACCEL takes them (FCONTROL, FSHIFT, FALT). Bound before load.
  void onShortcut(WORD virtualKey, BYTE modifiers, Handler handler);

  // While `other` is the active window this window keeps its active title-bar look.
  void keepActiveLookWhileActive(HWND other) { companion_ = other; }

  // The scale the form is laid out at. The table's places, fonts, column widths and status parts
  // are 96-DPI pixels, scaled to this; a box too small for its text in the real font grows.
  int dpi() const { return dpi_; }
  // Runs after the form has laid itself out again at a new scale (WM_DPICHANGED), for what the
  // program fits on top of the table (columns and parts sized to their texts, a docked window).
  void onRescaled(std::function<void()> handler) { rescaledHandler_ = std::move(handler); }
  // A window with a sizing frame: how much of the work area's right side stays free when it is
  // maximised (asked each time), for a window that stands beside it.
  void keepFreeWhenMaximised(std::function<int()> width) { maximisedReserve_ = std::move(width); }
  // The smallest outer size the user may make the window, at its scale.
  SIZE smallestOuterSize() const;
  // Asked when the user closes the window (WM_CLOSE): false keeps it open. Without one it closes.
  void onCloseAsked(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }

 private:
  struct Entry {
    ControlSpec spec;
    std::unique_ptr<Control> control;
    Place laidOut;  // where the control is now: `fitted` following the window's size
    Place fitted;   // spec.place at the form's scale, grown where a text needs it
  };
  struct Placement {
    HWND parent;
    POINT offset;
  };

  static std::unique_ptr<Control> makeControl(const ControlSpec& spec, UINT_PTR id);
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onControlColour(HWND window, UINT message, HDC dc, HWND child);
  LRESULT onSetCursor(HWND window, WPARAM wParam, LPARAM lParam);
  void onTimer(UINT_PTR id);
  bool focusLastControl();
  bool focusNextInTableOrder(bool backwards);
  void onNonClientDestroy();
  void releaseKeptLooks(HWND activated) const;
  static BOOL CALLBACK releaseKeptLook(HWND top, LPARAM data);

  bool buildControls();
  bool buildControl(Entry& entry);
  bool buildTabPages(Entry& entry);
  Placement placementOf(const ControlSpec& spec) const;
  HFONT fontFor(const FontSpec& font);
  HFONT defaultFont();

  // form_layout.cpp: the table at the form's scale.
  SIZE layOut();
  void applyFonts();
  void fitContents(const std::string& container);
  void fitContainer(Entry& container);
  void clearRowAfter(const Entry& entry);
  int textNeed(const Entry& entry) const;
  int reachOf(const Entry& entry) const;
  int contentRight(const std::string& container) const;
  int contentBottom() const;
  int statusBarHeight() const;
  void moveControls();
  void placeTabPages(const Entry& tab);
  void scaleColumnsAndParts();
  void endLabelsAtTheirNeighbours();
  void resizeStatusBars();
  void sizeWindow(POINT origin, SIZE client);
  void onDpiChanged(int dpi, const RECT& suggested);
  void followClientSize(SIZE client);
  void followContainer(const std::string& container, SIZE grown);
  void onGetMinMaxInfo(MINMAXINFO& limits) const;
  Entry* findEntry(std::string_view name);
  const Entry* findEntry(std::string_view name) const;
  Entry* entryOf(HWND control);
  template <typename T>
  T& typed(std::string_view name, ControlKind kind);
  void raiseWindowEvent(Event event);
  void installShortcuts();

  WindowSpec spec_;
  HWND window_ = nullptr;
  HWND companion_ = nullptr;
  bool created_ = false;
  bool counted_ = false;  // among the run time's loaded windows
  std::vector<Entry> entries_;
  std::map<HWND, Entry*> byHandle_;
  std::map<std::string, POINT, std::less<>> pageOffsets_;  // display area within each tab control
  std::map<Event, Handler> windowHandlers_;
  std::vector<std::pair<ACCEL, Handler>> shortcuts_;
  OwnedAccelerators shortcutTable_;
  std::vector<OwnedFont> fonts_;
  int dpi_ = kTableDpi;
  SIZE tableClient_{};   // the client area the table's outer size gives at 96 DPI
  SIZE fittedClient_{};  // the client area the layout made for the table at the form's scale
  std::function<int()> maximisedReserve_;
  std::function<void()> rescaledHandler_;
  std::function<bool()> mayClose_;
};

}  // namespace talvoren::gui
