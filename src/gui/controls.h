#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gui/form_table.h"
#include "gui/handles.h"

namespace talvoren::gui {

using Handler = std::function<void(const EventArgs&)>;

// A named control of a form. Typed wrappers below add what their kind can do; all of them talk
// to the real window through SendMessageW.
class Control {
 public:
  Control(std::string name, ControlKind kind) : name_(std::move(name)), kind_(kind) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  HWND handle() const { return handle_; }

  std::string text() const;
  // Raises the text-changed event of an edit box, as Windows does.
  void setText(std::string_view text);
  bool enabled() const;
  void setEnabled(bool enabled);
  bool visible() const;
  void setVisible(bool visible);
  void focus();

  void bind(Event event, Handler handler) { handlers_[event] = std::move(handler); }
  bool handles(Event event) const { return handlers_.contains(event); }
  void raise(Event event, const EventArgs& args = {}) const;

  // Reflected by the parent window: the control turns them into its own events. A notification
  // answers what the parent window procedure returns for it.
  virtual void onCommand(WORD code);
  virtual LRESULT onNotify(NMHDR& header);
  // The form has given the control another font (a new scale).
  virtual void onFontChanged() {}
  // Seen by the control's subclass before the control itself processes the message.
  void onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Seen by the control's subclass once the control has processed the message.
  virtual void afterOwnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
  // Pressed by Enter while it has the focus (buttons and links).
  virtual bool actsOnEnter() const { return false; }
  // An edit box of several lines: its text breaks lines with LF, as the box shows them.
  bool holdsLines() const;
  // A key message the handlers have taken, which the box itself must not see (see Edit).
  virtual bool keepsKeyFromBox(UINT, WPARAM) const { return false; }

  void attach(HWND handle) { handle_ = handle; }
  // The tip goes with the window that owns it.
  void detach() {
    handle_ = nullptr;
    toolTip_ = nullptr;
  }

  // A tip with `text` shown while the mouse rests on the control: the whole of a text the control
  // shows cut; "" for none.
  void setToolTip(std::string_view text);
  std::string toolTip() const;

 private:
  std::string name_;
  ControlKind kind_;
  HWND handle_ = nullptr;
  HWND toolTip_ = nullptr;
  std::map<Event, Handler> handlers_;
};

class Edit : public Control {
 public:
  using Control::Control;
  bool readOnly() const;
  // In a box of several lines with a key handler, plain Enter and Esc are the handler's: the box
  // would type a line break, or close its window (as a box of several lines does in a dialog). Ctrl
  // or Shift with Enter types the break.
  bool keepsKeyFromBox(UINT message, WPARAM key) const override;
  // The caret after the last character, nothing selected, and scrolled into view.
  void moveCaretToEnd();
  void onCommand(WORD code) override;
};

class Button : public Control {
 public:
  using Control::Control;
  void onCommand(WORD code) override;
  bool actsOnEnter() const override { return true; }
};

class ComboBox : public Control {
 public:
  using Control::Control;
  // -1 when nothing is selected. Setting it raises no event; an index past the end selects the
  // last item and a negative one none.
  int selection() const;
  void setSelection(int index);
  int itemCount() const;
  std::string itemText(int index) const;
  void addItem(std::string_view text);
  void onCommand(WORD code) override;
};

// A cell's text stands this far inside its column, left and right together, as the list itself
// counts when it sizes a column to its texts; 96-DPI pixels, as the form tables.
inline constexpr int kCellMargins = 12;

// Where a cell's text breaks its line but its row shows one line: "↵".
inline constexpr wchar_t kLineBreakMark = L'\u21B5';

class ReportList : public Control {
 public:
  using Control::Control;
  void addColumn(std::string_view title, int width);
  int columnWidth(int column) const;
  void setColumnWidth(int column, int width);
  // How wide `text` is in the list's font, in pixels, without the margins of a cell.
  int textWidth(std::string_view text) const;
  int appendRow();  // the new row's index
  // A missing row or column reads as "".
  std::string cell(int row, int column) const;
  void setCell(int row, int column, std::string_view text);
  int rowCount() const;
  void deleteAllRows();
  int firstSelectedRow() const;  // -1 when none
  int focusedRow() const;        // -1 when none
  std::vector<int> selectedRows() const;
  // Exactly these rows selected, and `focused` (when not -1) the focused one.
  void selectRows(const std::vector<int>& rows, int focused);
  void selectAllRows();
  // Scrolled so that the whole row is in view.
  void showRow(int row);
  // The header's arrow on `column`, pointing up for an ascending order; on no other column.
  void showSortArrow(int column, bool ascending);
  LRESULT onNotify(NMHDR& header) override;
  void onFontChanged() override;
  void afterOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // `column` takes the width the other columns leave in the list's client area (beside a vertical
  // scroll bar when there is one), whenever the list or another column changes width: there is
  // never a horizontal scroll bar while the other columns fit. -1 for none.
  void setFillColumn(int column);
  int fillColumn() const { return fillColumn_; }
  void fillRest();

  // An owner-data list keeps no texts: it asks `source` for each cell it paints or is asked for,
  // and has as many rows as it is told. appendRow and setCell do nothing there.
  using CellSource = std::function<std::string(int row, int column)>;
  void setCellSource(CellSource source) { source_ = std::move(source); }
  // The rows in view are painted afresh; the scroll position stays where it can.
  void setRowCount(int count);
  // Rows first to last (inclusive) of the source have changed.
  void redrawRows(int first, int last);

  // Rows as tall as `lines` lines of the list's font, also after the font changes. 1, the start,
  // is the list's own look: one-line rows. A cell of more than one line (as the lines source gives
  // them for rows that tall) is drawn one line under the other, as many as fit, the last of them
  // ending in "…" when more follow. A line break within a line is drawn as kLineBreakMark in the
  // grey of disabled text, so that it is never taken for a character of the words.
  void setLinesPerRow(int lines);
  using CellLinesSource =
      std::function<std::vector<std::string>(int row, int column, int linesPerRow)>;
  void setCellLinesSource(CellLinesSource source) { linesSource_ = std::move(source); }

 private:
  void copyCellText(NMLVDISPINFOW& request) const;
  void drawEmptyFocus(HDC dc) const;
  // report_list_lines.cpp: rows of several lines.
  void applyRowHeight();
  LRESULT onCustomDraw(const NMLVCUSTOMDRAW& draw) const;
  void drawCellLines(HDC dc, int row, int column, const std::vector<std::string>& lines) const;

  CellSource source_;
  CellLinesSource linesSource_;
  int linesPerRow_ = 1;
  int fillColumn_ = -1;
  bool filling_ = false;
  // Only its height counts: a list's rows are as tall as its small images.
  OwnedImageList rowHeightImages_;
};

class StatusBar : public Control {
 public:
  using Control::Control;
  void setParts(const std::vector<int>& widths);
  // How wide `text` is in the bar's font, in pixels.
  int textWidth(std::string_view text) const;
  std::string partText(int part) const;
  // The part's text, and the same as the tip a part too narrow for it shows.
  void setPartText(int part, std::string_view text);
  std::string partTip(int part) const;
};

class TabControl : public Control {
 public:
  using Control::Control;
  void addTab(std::string_view caption);
  void addPage(HWND page) { pages_.push_back(page); }
  HWND page(int index) const;
  int selectedTab() const;
  int tabCount() const { return static_cast<int>(pages_.size()); }
  void selectTab(int index);
  LRESULT onNotify(NMHDR& header) override;

 private:
  void showSelectedPage();
  std::vector<HWND> pages_;
};

// The form's timer: its period in milliseconds, 0 when stopped.
class Timer : public Control {
 public:
  Timer(std::string name, UINT_PTR id) : Control(std::move(name), ControlKind::Timer), id_(id) {}
  int period() const { return period_; }
  // Negative counts as 0; the current value changes nothing; another positive value restarts the
  // count; 0 stops the timer.
  void setPeriod(int milliseconds);
  UINT_PTR id() const { return id_; }
  // The window whose timer this is; a timer dies with its window.
  void setOwner(HWND owner) {
    owner_ = owner;
    period_ = 0;
  }

 private:
  HWND owner_ = nullptr;
  UINT_PTR id_;
  int period_ = 0;
};

}  // namespace talvoren::gui
