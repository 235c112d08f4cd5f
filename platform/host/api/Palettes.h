#pragma once
// Palettes: panels that stay open beside the layout, each a boss that a plug-in defines with the host's
// IPalette and IPanelControlData beside its own IPanelCreator (what the panel shows), its observer and,
// when it has a fly-out menu, the name of that menu. The palette manager opens a palette by building its
// view and attaching its observer, and closes it by detaching the observer. A panel can also sit inside
// a dialog or another panel: a widget of kind Panel whose class is the panel's boss.
//
// Widget IDs are looked up per panel: a panel's FindWidget does not reach into the panels it holds, so
// two panels may use the same IDs.

#include "host/api/CPMUnknown.h"
#include "host/api/GraphicsPort.h"
#include "host/api/Widgets.h"

#include <optional>

/// What a panel shows.
struct PanelDeclaration {
    /// A string key.
    PMString title;
    WidgetDeclaration view;
    /// The panel's fly-out menu (see Actions.h); empty for none.
    PMString menuName;
    /// The size the panel opens at, in points.
    PMPoint size{350, 270};
    /// The number of the panel among its plug-in's panels.
    int32 resourceID = 0;
};

/// On a panel's boss: what it shows.
class IPanelCreator : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x60C};

    virtual PanelDeclaration GetPanelDeclaration() const = 0;
};

/// The host's panel of a palette, on the panel's boss (implementation kPaletteImpl).
class IPalette : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x60D};

    virtual const PMString& GetTitle() const = 0;
    virtual const PMString& GetMenuName() const = 0;
    virtual bool IsOpen() const = 0;
    virtual PMPoint GetSize() const = 0;
    /// The panel's own code sizes it (to fit a row it shows or hides); the window follows.
    virtual void SetSize(const PMPoint& size) = 0;
    /// The person drags the palette to a size: the panel's constraint, when it has one, decides what it
    /// gets. Answers the size taken.
    virtual PMPoint Resize(const PMPoint& desired) = 0;
};

/// On a panel's boss that limits the sizes it can be dragged to.
class IPanelSizeConstraint : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x611};

    virtual PMPoint ConstrainDimensions(const PMPoint& desired) const = 0;
};

inline constexpr ImplementationID kPaletteImpl{0x60D};
/// The service under which plug-ins offer palettes: the palette's boss offers it itself.
inline constexpr ServiceID kPaletteService{0x60D};

/// On the session: the palettes the plug-ins offer, each made once and opened and closed by the person.
class IPaletteManager : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x60E};

    virtual int32 GetPaletteCount() const = 0;
    virtual ClassID GetNthPaletteClass(int32 index) const = 0;
    /// The palette of the class, made on first use, or null when the class is no palette; not a new
    /// reference.
    virtual IPalette* FindPalette(ClassID panelBoss) = 0;
    /// Builds the view when it is not built yet, attaches the observer; the palette, or null.
    virtual IPalette* OpenPalette(ClassID panelBoss) = 0;
    /// Detaches the observer; the widgets keep their state for the next opening.
    virtual void ClosePalette(ClassID panelBoss) = 0;
};

/// Draws a custom widget and takes its events: the window asks it for what it cannot draw itself.
class IWidgetView : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x60F};

    /// Draws into the frame, in the widget's own points (the window sets the port's origin to the
    /// widget's left-top corner).
    virtual void Draw(IGraphicsPort& port, const PMRect& frame) = 0;
};

/// The tip of a widget: the boss of a widget class that carries it answers the text the window shows
/// while the pointer rests on the widget.
class ITip : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x610};

    virtual PMString GetTipText(const PMPoint& point) = 0;
};

/// The nine points of a frame that the reference-point widget offers, in PMRect::Point's order.
using ReferencePoint = int32;
/// Written to the widget when no point is known: none of the nine shows.
inline constexpr ReferencePoint kNoReferencePoint = 10;

/// The point a reference-point widget shows, on its boss. Changes travel under its own ID as protocol.
class IReferencePointData : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x65C};

    virtual ReferencePoint GetReferencePoint() const = 0;
    /// Quiet: the widget's handler tells the observers when the person picks a point.
    virtual void SetReferencePoint(ReferencePoint point) = 0;
};
inline constexpr PMIID kReferencePointProtocol = IReferencePointData::kIID;
inline constexpr ClassID kReferencePointChange{0x77D};

/// What a reference-point widget does when the person picks one of its points.
class IReferencePointHandler : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x65D};

    virtual void PointPicked(ReferencePoint point) = 0;
};

/// The host's reference-point behaviour: the widget shows the picked point. A plug-in's widget class
/// that wants to hear of the pick derives from it.
class C9PointProxyEventHandler : public CPMUnknown<IReferencePointHandler> {
public:
    using CPMUnknown::CPMUnknown;

    void PointPicked(ReferencePoint point) override {
        if (const InterfacePtr<IReferencePointData> data{Boss()})
            data->SetReferencePoint(point);
    }
};

// The reference-point widget's class and the implementations a plug-in's own class of it binds.
inline constexpr ClassID kReferencePointWidgetBoss{0x65C};
inline constexpr ImplementationID kReferencePointDataImpl{0x65C};
inline constexpr ImplementationID kReferencePointHandlerImpl{0x65D};

namespace UserInput {

/// Picks one of the nine points, as a click on it would; refused for a point outside 0 to 8.
QV_HOST_API InputResult PickReferencePoint(IWidget& widget, ReferencePoint point);

} // namespace UserInput

namespace WidgetUtils {

/// The tip of a widget: its class's ITip, or none.
QV_HOST_API std::optional<PMString> GetTipText(IWidget& widget, const PMPoint& point = {});
/// The first object above the given one (a widget, or a panel's boss) that carries the interface, with
/// a new reference: the widget's parents, then the panel whose view holds them, then the widget and
/// panels that hold that panel, up to the dialog or palette. Null when none does.
QV_HOST_API IPMUnknown* QueryParentFor(const IPMUnknown* object, PMIID iid);
template <typename Interface> InterfacePtr<Interface> QueryParentFor(const IPMUnknown* object) {
    return InterfacePtr<Interface>(kAdopt, static_cast<Interface*>(QueryParentFor(object, Interface::kIID)));
}
/// A widget of the same panel as the given one, by ID; null when the panel has none.
QV_HOST_API IWidget* FindWidgetInPanel(const IWidget& widget, WidgetID id);

} // namespace WidgetUtils
