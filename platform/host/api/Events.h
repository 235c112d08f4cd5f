#pragma once
// Mouse and key events as the window reports them, and the handlers they are given to. The window and
// the tests make events alike, so that a test's click goes the way a person's does.

#include "host/api/CPMUnknown.h"
#include "host/api/Geometry.h"
#include "host/api/HostEnvironment.h"
#include "host/api/InterfacePtr.h"

enum class EventType : uint8 {
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp,
    DoubleClick,
    MouseMove,
    MouseWheel,
    KeyDown,
    KeyUp,
};

/// Keys that are no characters; a character key carries its character instead.
enum class VirtualKey : uint16 {
    None,
    Escape,
    Enter,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
};

/// One event. Positions are in the coordinates of the view that receives it (points, origin at its
/// left-top corner).
struct Event {
    EventType type = EventType::MouseMove;
    PMPoint position;
    ModifierKeys modifiers;
    /// The wheel's turn: positive scrolls right and down, in lines of the device.
    PMPoint wheelDelta;
    VirtualKey key = VirtualKey::None;
    /// The character of a character key (UTF-16), 0 for none.
    char16_t character = 0;

    static Event Mouse(EventType type, PMPoint position, ModifierKeys modifiers = {}) {
        Event event;
        event.type = type;
        event.position = position;
        event.modifiers = modifiers;
        return event;
    }
    static Event Key(VirtualKey key, char16_t character = 0, ModifierKeys modifiers = {}) {
        Event event;
        event.type = EventType::KeyDown;
        event.key = key;
        event.character = character;
        event.modifiers = modifiers;
        return event;
    }
    static Event Wheel(PMPoint position, PMPoint delta) {
        Event event = Mouse(EventType::MouseWheel, position);
        event.wheelDelta = delta;
        return event;
    }
};

/// Takes the events of a widget, a view or a tracker. Each answers whether it handled the event; an
/// unhandled one goes on to the next handler.
class IEventHandler : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x10C};

    virtual bool LButtonDn(const Event& event) = 0;
    virtual bool LButtonUp(const Event& event) = 0;
    virtual bool RButtonDn(const Event& event) = 0;
    virtual bool ButtonDblClk(const Event& event) = 0;
    virtual bool MouseMove(const Event& event) = 0;
    virtual bool MouseWheel(const Event& event) = 0;
    virtual bool KeyDown(const Event& event) = 0;
};

/// Gives an event to the handler's operation for its type.
QV_HOST_API bool DispatchEvent(IEventHandler& handler, const Event& event);

/// The base of an event handler: it handles nothing.
class CEventHandler : public CPMUnknown<IEventHandler> {
public:
    using CPMUnknown::CPMUnknown;

    bool LButtonDn(const Event&) override { return false; }
    bool LButtonUp(const Event&) override { return false; }
    bool RButtonDn(const Event&) override { return false; }
    bool ButtonDblClk(const Event&) override { return false; }
    bool MouseMove(const Event&) override { return false; }
    bool MouseWheel(const Event&) override { return false; }
    bool KeyDown(const Event&) override { return false; }
};
