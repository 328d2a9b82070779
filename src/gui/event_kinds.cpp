#include "gui/form_table.h"

namespace talvoren::gui {

bool windowRaisesEvent(Event event) {
  return event == Event::Created || event == Event::PositionChanged || event == Event::Destroying ||
         event == Event::Resized;
}

bool controlRaisesEvent(ControlKind kind, Event event) {
  switch (kind) {
    case ControlKind::Timer:
      return event == Event::TimerElapsed;
    case ControlKind::FileDialog:
      return false;  // a component without a window: it raises nothing
    default:
      break;
  }
  // Every windowed control is subclassed, which turns its keys and mouse presses into events.
  if (event == Event::KeyDown || event == Event::MouseDown || event == Event::ContextMenu)
    return true;
  switch (kind) {
    case ControlKind::Edit:
      return event == Event::TextChanged || event == Event::FocusLost;
    case ControlKind::Button:
    case ControlKind::Link:
      return event == Event::Clicked;
    case ControlKind::ComboBox:
      return event == Event::ItemSelected;
    case ControlKind::ReportList:
      return event == Event::DoubleClicked || event == Event::ColumnClicked ||
             event == Event::ColumnResized;
    default:
      return false;
  }
}

}  // namespace talvoren::gui
