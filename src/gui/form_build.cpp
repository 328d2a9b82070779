#include <windows.h>

#include <commctrl.h>

#include "gui/display_dpi.h"
#include "gui/failure_barrier.h"
#include "gui/form.h"
#include "gui/run_time.h"
#include "gui/work_area.h"
#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

constexpr wchar_t kPageClass[] = L"TalvorenTabPage";

struct WindowKind {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

WindowKind windowKindOf(const ControlSpec& spec) {
  DWORD state = WS_CHILD | WS_VISIBLE | (spec.disabled ? WS_DISABLED : 0);
  switch (spec.kind) {
    case ControlKind::TabControl:
      return {WC_TABCONTROLW, state | WS_CLIPSIBLINGS | WS_TABSTOP, 0};
    case ControlKind::GroupBox:
      return {WC_BUTTONW, state | BS_GROUPBOX, 0};
    case ControlKind::ReportList:
      // No LVS_SINGLESEL or LVS_EDITLABELS: several rows may be selected, labels are not edited
      // in place. The selection hides without focus unless the table says otherwise. The list's
      // image lists are its owner's to destroy (LVS_SHAREIMAGELISTS).
      return {WC_LISTVIEWW,
              state | WS_TABSTOP | LVS_REPORT | LVS_SHAREIMAGELISTS |
                  (spec.ownerData ? LVS_OWNERDATA : 0) |
                  (spec.selectionAlwaysShown ? LVS_SHOWSELALWAYS : 0),
              WS_EX_CLIENTEDGE};
    case ControlKind::Edit:
      // Several lines can only be asked for when the box is made. ES_WANTRETURN: Shift+Enter types
      // a break too, inside the dialog manager's loop.
      return {WC_EDITW,
              state | WS_TABSTOP | (spec.readOnly ? ES_READONLY : 0) |
                  (spec.multiLine ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL
                                  : ES_AUTOHSCROLL),
              WS_EX_CLIENTEDGE};
    case ControlKind::Button:
      return {WC_BUTTONW, state | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::Link:
      // A button in its behaviour (focus, click, Space), a label in its look: drawn by the form.
      return {WC_BUTTONW, state | WS_TABSTOP | BS_OWNERDRAW, 0};
    case ControlKind::Label:
      // SS_NOTIFY: without it a static control lets mouse clicks through to its parent. One
      // line: a box that ends just after the ink clips the blank after a last full-width colon
      // instead of wrapping the colon to a second line.
      return {WC_STATICW, state | SS_LEFTNOWORDWRAP | SS_NOTIFY, 0};
    case ControlKind::ComboBox:
      return {WC_COMBOBOXW, state | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::StatusBar:
      return {STATUSCLASSNAMEW, state | SBARS_TOOLTIPS, 0};
    case ControlKind::Timer:
    case ControlKind::FileDialog:
      break;
  }
  return {nullptr, 0, 0};
}

LRESULT CALLBACK controlSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data) {
  auto* control = reinterpret_cast<Control*>(data);
  if (message == WM_GETDLGCODE && control->holdsLines()) {
    // A box of several lines asks for every key, Tab too: Tab moves the focus on as from any other
    // box. It keeps Enter, and Esc where a handler uses it.
    const LRESULT code = DefSubclassProc(window, message, wParam, lParam) & ~DLGC_WANTALLKEYS;
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    const bool kept = key && (key->wParam == VK_RETURN ||
                              (key->wParam == VK_ESCAPE && control->handles(Event::KeyDown)));
    return kept ? code | DLGC_WANTMESSAGE : code;
  }
  if (message == WM_GETDLGCODE && lParam &&
      (control->handles(Event::KeyDown) || control->actsOnEnter())) {
    // The dialog manager would take Enter for the default button and Esc for cancelling: a control
    // whose key handler uses them keeps them, and a focused button or link is pressed by Enter.
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    const bool kept =
        key->wParam == VK_RETURN || (key->wParam == VK_ESCAPE && control->handles(Event::KeyDown));
    if ((key->message == WM_KEYDOWN || key->message == WM_CHAR) && kept) {
      return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
    }
  }
  if (message == WM_SETFOCUS) {
    SetPropW(GetAncestor(window, GA_ROOT), kLastFocusProperty, window);
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, controlSubclassProc, id);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  // Key and mouse events reach the handlers before the control sees them, and go on to it,
  // also when a handler failed.
  try {
    control->onOwnMessage(message, wParam, lParam);
  } catch (...) {
    reportFailure(std::current_exception());
  }
  if (control->keepsKeyFromBox(message, wParam)) return 0;
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  // Only what changes the control's own size, parts and look: nothing there can end the form.
  if (message != WM_SIZE && message != WM_NOTIFY && message != WM_PAINT &&
      message != WM_PRINTCLIENT && message != WM_SETFOCUS && message != WM_KILLFOCUS)
    return result;
  try {
    control->afterOwnMessage(message, wParam, lParam);
  } catch (...) {
    reportFailure(std::current_exception());
  }
  return result;
}

bool registerClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

std::unique_ptr<Control> Form::makeControl(const ControlSpec& spec, UINT_PTR id) {
  switch (spec.kind) {
    case ControlKind::TabControl:
      return std::make_unique<TabControl>(spec.name, spec.kind);
    case ControlKind::ReportList:
      return std::make_unique<ReportList>(spec.name, spec.kind);
    case ControlKind::Edit:
      return std::make_unique<Edit>(spec.name, spec.kind);
    case ControlKind::Button:
    case ControlKind::Link:
      return std::make_unique<Button>(spec.name, spec.kind);
    case ControlKind::ComboBox:
      return std::make_unique<ComboBox>(spec.name, spec.kind);
    case ControlKind::StatusBar:
      return std::make_unique<StatusBar>(spec.name, spec.kind);
    case ControlKind::Timer:
      return std::make_unique<Timer>(spec.name, id);
    case ControlKind::GroupBox:
    case ControlKind::Label:
    case ControlKind::FileDialog:
      break;
  }
  return std::make_unique<Control>(spec.name, spec.kind);
}

bool Form::load() {
  if (window_) return true;
  if (!registerClass(spec_.className.c_str(), windowProc) ||
      !registerClass(kPageClass, windowProc)) {
    return false;
  }
  // The table gives the outer size at 96 DPI; the client area it leaves there is what the form
  // needs, scaled, whatever frame the system draws at the window's own scale.
  tableClient_ = tableClientSize({spec_.outerWidth, spec_.outerHeight}, spec_.style, spec_.exStyle);
  const HWND window =
      CreateWindowExW(spec_.exStyle | WS_EX_CONTROLPARENT, spec_.className.c_str(),
                      toUtf16(spec_.caption).c_str(), spec_.style, 0, 0, spec_.outerWidth,
                      spec_.outerHeight, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) {
    window_ = nullptr;
    return false;
  }
  noteWindowLoaded();
  counted_ = true;
  dpi_ = windowDpi(window);
  if (!buildControls()) {
    DestroyWindow(window);
    return false;
  }
  const SIZE client = layOut();
  const SIZE outer = outerSizeFor(client, spec_.style, spec_.exStyle, dpi_);
  // Centred where the taskbar leaves room, and on a screen too small for it, its caption kept in
  // sight.
  const WindowOrigin origin = centredIn(outer.cx, outer.cy, workAreaOf(nullptr));
  sizeWindow({origin.left, origin.top}, client);
  installShortcuts();
  created_ = true;
  raiseWindowEvent(Event::Created);
  raiseWindowEvent(Event::PositionChanged);
  return true;
}

bool Form::buildControls() {
  for (Entry& entry : entries_) {
    if (!buildControl(entry)) return false;
  }
  return true;
}

Form::Placement Form::placementOf(const ControlSpec& spec) const {
  const Entry* parent = spec.parent.empty() ? nullptr : findEntry(spec.parent);
  if (!parent) return {window_, {0, 0}};
  if (parent->spec.kind == ControlKind::TabControl) {
    const auto& tab = static_cast<const TabControl&>(*parent->control);
    const POINT page = pageOffsets_.find(parent->spec.name)->second;
    return {tab.page(spec.page), {-page.x, -page.y}};
  }
  // A group box is not a parent window: its controls are its siblings, shifted by its origin,
  // the way dialogs lay out group boxes. Their notifications then reach our window procedure.
  Placement outer = placementOf(parent->spec);
  outer.offset.x += parent->laidOut.left;
  outer.offset.y += parent->laidOut.top;
  return outer;
}

// The system's default font is made for the system's scale; at another one, a copy of it scaled.
HFONT Form::defaultFont() {
  const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const int system = systemDpi();
  LOGFONTW logical{};
  if (dpi_ == system || !GetObjectW(stock, sizeof logical, &logical)) return stock;
  logical.lfHeight = rescaled(logical.lfHeight, system, dpi_);
  OwnedFont created(CreateFontIndirectW(&logical));
  const HFONT handle = created.get();
  if (!handle) return stock;
  fonts_.push_back(std::move(created));
  return handle;
}

HFONT Form::fontFor(const FontSpec& font) {
  if (font.height <= 0) return defaultFont();
  // A negative height asks for the character height, without the internal leading.
  OwnedFont created(
      CreateFontW(-scaled(font.height, dpi_), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                  FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, toUtf16(font.face).c_str()));
  const HFONT handle = created.get();
  if (handle) fonts_.push_back(std::move(created));
  return handle;
}

bool Form::buildControl(Entry& entry) {
  const ControlSpec& spec = entry.spec;
  Control& control = *entry.control;
  if (spec.kind == ControlKind::Timer) {
    static_cast<Timer&>(control).setOwner(window_);
    return true;
  }
  const WindowKind kind = windowKindOf(spec);
  if (!kind.className) return true;

  // Placed, sized and given its font by the layout, once every control is there.
  const HWND handle =
      CreateWindowExW(kind.exStyle, kind.className, toUtf16(spec.text).c_str(), kind.style, 0, 0, 0,
                      0, placementOf(spec).parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!handle) return false;
  control.attach(handle);
  byHandle_[handle] = &entry;
  SetWindowSubclass(handle, controlSubclassProc, 0, reinterpret_cast<DWORD_PTR>(&control));

  switch (spec.kind) {
    case ControlKind::TabControl:
      for (const std::string& caption : spec.items)
        static_cast<TabControl&>(control).addTab(caption);
      return buildTabPages(entry);
    case ControlKind::ComboBox: {
      auto& combo = static_cast<ComboBox&>(control);
      for (const std::string& item : spec.items) combo.addItem(item);
      combo.setSelection(spec.selection);
      break;
    }
    case ControlKind::ReportList: {
      SendMessageW(handle, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB);
      auto& list = static_cast<ReportList&>(control);
      for (const ColumnSpec& column : spec.columns) list.addColumn(column.title, column.width);
      list.setFillColumn(spec.fillColumn);
      break;
    }
    case ControlKind::StatusBar: {
      auto& bar = static_cast<StatusBar&>(control);
      bar.setParts(spec.partWidths);
      for (size_t part = 0; part < spec.partTexts.size(); ++part) {
        bar.setPartText(static_cast<int>(part), spec.partTexts[part]);
      }
      break;
    }
    default:
      break;
  }
  return true;
}

// One page window per tab over the tab control's display area (placed by the layout); the
// controls of a tab live on its page, and switching tabs shows one page and hides the others.
bool Form::buildTabPages(Entry& entry) {
  auto& tab = static_cast<TabControl&>(*entry.control);
  pageOffsets_[entry.spec.name] = {0, 0};
  const Placement placement = placementOf(entry.spec);
  for (size_t index = 0; index < entry.spec.items.size(); ++index) {
    const HWND page = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD, 0, 0, 0, 0,
                                      placement.parent, nullptr, GetModuleHandleW(nullptr), this);
    if (!page) return false;
    // Above the tab control, which clips its siblings and so never paints over a page.
    SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    tab.addPage(page);
  }
  tab.selectTab(0);
  return true;
}

}  // namespace talvoren::gui
