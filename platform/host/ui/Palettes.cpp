// Palettes and their manager, the reference-point widget, tips and the walk up a view's parents.
#include "host/api/Palettes.h"

#include "host/api/Dialogs.h"
#include "host/api/GlobalError.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "ui/UserInterface.h"
#include "ui/Widget.h"

#include <algorithm>

namespace host::ui {
namespace {

// The view is built on the first successful Open and kept when the palette closes, so opening it
// again just attaches the observers.
class Palette final : public CPMUnknown<IPalette> {
public:
    using CPMUnknown::CPMUnknown;

    /// The title is the panel's from the start: the Window menu names a palette that was never opened.
    const PMString& GetTitle() const override {
        // Asked for on demand and kept, which is why title_ is mutable. Once the view is built the
        // title set by Open stands.
        if (!built_ && title_.empty()) {
            if (const InterfacePtr<IPanelCreator> creator{Boss()})
                title_ = creator->GetPanelDeclaration().title;
        }
        return title_;
    }
    const PMString& GetMenuName() const override { return menu_; }
    bool IsOpen() const override { return open_; }
    PMPoint GetSize() const override { return size_; }
    void SetSize(const PMPoint& size) override { size_ = size; }
    PMPoint Resize(const PMPoint& desired) override {
        const InterfacePtr<IPanelSizeConstraint> constraint(Boss());
        // The panel's constraint has the last word, and the caller gets the size that was really
        // set. SetSize stores its value without asking the constraint.
        size_ = constraint ? constraint->ConstrainDimensions(desired) : desired;
        return size_;
    }

    bool Open() {
        if (open_)
            return true;
        if (!built_) {
            const InterfacePtr<IPanelCreator> creator(Boss());
            const InterfacePtr<IPanelControlData> panel(Boss());
            // A failure here or in BuildView leaves built_ false, so the next Open tries again
            // from the start.
            if (!creator || !panel)
                return false;
            const PanelDeclaration declaration = creator->GetPanelDeclaration();
            if (panel->BuildView(declaration.view) != kSuccess)
                return false;
            title_ = declaration.title;
            menu_ = declaration.menuName;
            // Taken from the declaration on the first build and not again, so a palette resized by
            // the person keeps its size when it is reopened.
            size_ = declaration.size;
            built_ = true;
        }
        // Set before the observers attach, so one that asks during the attach finds the palette
        // open. Close clears it before detaching in the same way.
        open_ = true;
        AttachObservers(Boss(), true);
        return true;
    }

    void Close() {
        if (!open_)
            return;
        open_ = false;
        AttachObservers(Boss(), false);
    }

private:
    mutable PMString title_;
    PMString menu_;
    PMPoint size_;
    bool built_ = false;
    bool open_ = false;
};

class PaletteManager final : public CPMUnknown<IPaletteManager> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetPaletteCount() const override { return static_cast<int32>(palettes_.size()); }
    ClassID GetNthPaletteClass(int32 index) const override {
        // An index out of range gives a null class instead of failing.
        return index >= 0 && index < GetPaletteCount() ? palettes_[static_cast<std::size_t>(index)].id
                                                       : ClassID();
    }
    IPalette* FindPalette(ClassID panelBoss) override {
        const auto found = std::find_if(palettes_.begin(), palettes_.end(),
                                        [panelBoss](const Entry& entry) { return entry.id == panelBoss; });
        // A borrowed pointer: the manager holds the reference until CloseAll.
        return found == palettes_.end() ? nullptr : found->palette.get();
    }
    IPalette* OpenPalette(ClassID panelBoss) override {
        auto* palette = dynamic_cast<Palette*>(FindPalette(panelBoss));
        // Null both for a class that was never added and for a palette whose view could not be
        // built.
        return palette && palette->Open() ? palette : nullptr;
    }
    void ClosePalette(ClassID panelBoss) override {
        if (auto* palette = dynamic_cast<Palette*>(FindPalette(panelBoss)))
            palette->Close();
    }

    void Add(ClassID id, IPalette& palette) {
        palettes_.push_back({id, InterfacePtr<IPalette>::Share(&palette)});
    }
    void CloseAll() {
        // Palettes are closed before their references are released, so the observers detach while
        // the panels still exist.
        for (const Entry& entry : palettes_)
            ClosePalette(entry.id);
        palettes_.clear();
    }

private:
    struct Entry {
        ClassID id;
        InterfacePtr<IPalette> palette;
    };
    std::vector<Entry> palettes_;
};

class ReferencePointData final : public CPMUnknown<IReferencePointData> {
public:
    using CPMUnknown::CPMUnknown;

    ReferencePoint GetReferencePoint() const override { return point_; }
    void SetReferencePoint(ReferencePoint point) override { point_ = point; }

private:
    ReferencePoint point_ = kNoReferencePoint;
};

QV_REGISTER_IMPLEMENTATION(Palette, IPalette, kPaletteImpl)
QV_REGISTER_IMPLEMENTATION(PaletteManager, IPaletteManager, kPaletteManagerImpl)
QV_REGISTER_IMPLEMENTATION(ReferencePointData, IReferencePointData, kReferencePointDataImpl)
QV_REGISTER_IMPLEMENTATION(C9PointProxyEventHandler, IReferencePointHandler, kReferencePointHandlerImpl)

} // namespace

void AttachObservers(IPMUnknown* boss, bool attach) {
    // The panels inside are attached after the one that holds them and detached before it.
    std::vector<IPMUnknown*> panels{boss};
    ForEachEmbeddedPanel(boss, [&](IPMUnknown* panel) { panels.push_back(panel); });
    if (!attach)
        std::reverse(panels.begin(), panels.end());
    for (IPMUnknown* panel : panels) {
        // A panel without an observer is passed over, and the others are still attached or
        // detached.
        if (const InterfacePtr<IObserver> observer{panel}) {
            if (attach) {
                observer->AutoAttach();
            } else {
                observer->AutoDetach();
            }
        }
    }
}

void RegisterPalettes() {
    const InterfacePtr<IPaletteManager> manager = QuerySessionInterface<IPaletteManager>();
    if (!manager)
        return;
    ForEachServiceProvider<IPalette>(kPaletteService, [&](IPalette& palette, ClassID id) {
        // Add is not part of the interface, so the cast relies on the session's manager being this
        // file's PaletteManager.
        static_cast<PaletteManager*>(manager.get())->Add(id, palette);
    });
}

void ClosePalettes() {
    if (const InterfacePtr<IPaletteManager> manager = QuerySessionInterface<IPaletteManager>())
        static_cast<PaletteManager*>(manager.get())->CloseAll();
}

} // namespace host::ui

InputResult UserInput::PickReferencePoint(IWidget& widget, ReferencePoint point) {
    const InterfacePtr<IReferencePointHandler> handler(&widget);
    // The wrong kind of widget is told apart from a right one that cannot take the input now,
    // which is refused below.
    if (widget.GetKind() != WidgetKind::ReferencePoint || !handler)
        return InputResult::NotSupported;
    // The nine points are numbered 0 to 8; a value outside that range never reaches the handler.
    if (!widget.CanTakeInput() || point < 0 || point > 8)
        return InputResult::Refused;
    handler->PointPicked(point);
    // Reported once the handler is done, so an error it raised is shown as part of this input.
    ErrorUtils::ReportGlobalError();
    return InputResult::Done;
}

std::optional<PMString> WidgetUtils::GetTipText(IWidget& widget, const PMPoint& point) {
    const InterfacePtr<ITip> tip(&widget);
    // No value means the widget has no tip at all, which differs from a tip whose text is empty.
    if (!tip)
        return std::nullopt;
    return tip->GetTipText(point);
}

namespace {

/// The object above a widget or a panel's boss: the widget's parent, a root widget's panel, the widget
/// that holds a panel.
const IPMUnknown* Above(const IPMUnknown* object) {
    const InterfacePtr<IWidget> widget(object);
    if (const auto* implementation = dynamic_cast<const host::Widget*>(widget.get())) {
        // Steps up one level. A widget with a parent normally gives that parent, and a root
        // without one gives the boss of its panel.
        if (IWidget* parent = implementation->GetParent()) {
            // The root of a panel inside another view has the holding widget as its parent; the panel
            // comes between them.
            const auto* parentImplementation = dynamic_cast<const host::Widget*>(parent);
            if (parentImplementation && parentImplementation->GetEmbeddedPanel() &&
                implementation->GetOwner() == parentImplementation->GetEmbeddedPanel())
                return implementation->GetOwner();
            return parent;
        }
        // Without this step the walk would end at the root widget and never ask the panel's boss.
        return implementation->GetOwner();
    }
    // The object is not one of the host's widgets. A panel's boss gives the widget that holds it,
    // and an outermost panel gives null, which ends the walk.
    return host::LinksOf(object).host;
}

} // namespace

IPMUnknown* WidgetUtils::QueryParentFor(const IPMUnknown* object, PMIID iid) {
    // Starts above the object, which is not asked itself. From the root of a panel inside another
    // view it goes to the inner panel's boss, then the holding widget, then on up the outer view
    // to the outer panel's boss.
    for (const IPMUnknown* above = Above(object); above; above = Above(above)) {
        if (IPMUnknown* found = above->QueryInterface(iid))
            return found;
    }
    return nullptr;
}

IWidget* WidgetUtils::FindWidgetInPanel(const IWidget& widget, WidgetID id) {
    const auto* implementation = dynamic_cast<const host::Widget*>(&widget);
    // The search covers the panel that owns the widget. For a widget of an embedded panel that is
    // the inner panel, not the view around it.
    const InterfacePtr<IPanelControlData> panel(implementation ? implementation->GetOwner() : nullptr);
    return panel ? panel->FindWidget(id) : nullptr;
}
