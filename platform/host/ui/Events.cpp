// Events to the operation of their handler.
#include "host/api/Events.h"

bool DispatchEvent(IEventHandler& handler, const Event& event) {
    switch (event.type) {
    case EventType::LeftButtonDown:
        return handler.LButtonDn(event);
    case EventType::LeftButtonUp:
        return handler.LButtonUp(event);
    case EventType::RightButtonDown:
        return handler.RButtonDn(event);
    case EventType::DoubleClick:
        return handler.ButtonDblClk(event);
    case EventType::MouseMove:
        return handler.MouseMove(event);
    case EventType::MouseWheel:
        return handler.MouseWheel(event);
    case EventType::KeyDown:
        return handler.KeyDown(event);
    case EventType::RightButtonUp:
    case EventType::KeyUp:
        break;
    }
    return false;
}
