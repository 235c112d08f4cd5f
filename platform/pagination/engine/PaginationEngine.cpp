// The pagination of a view's selected records: one copy of the rule's frames per record, one below the
// other from a page, on the next page when a copy does not fit and on new pages when the document runs
// out. The whole run is one step of the undo history; a failure takes back what it placed.
#include "containers/ContainerFit.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVViewItemList.h"
#include "engine/FillTags.h"
#include "engine/RuleFrames.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationEngine.h"

#include <algorithm>

namespace pagination {
namespace {

/// The "pagination type" that fills the document's containers.
constexpr int32 kIntoContainers = 5;

/// The failure of a run: its code and message.
struct Failure {
    ErrorCode code;
    PMString message;
};

/// The pages of the document from the first one used, adding pages when asked for one past the last.
class PageCursor {
public:
    PageCursor(IDataBase* document, int32 first) : document_(document), index_(first) {
        const auto list = Instantiate<IPageList>({document, document->GetRootUID()});
        for (int32 index = 0; list && index < list->GetPageCount(); ++index)
            pages_.push_back(list->GetNthPageUID(index));
    }

    int32 GetPageCount() const { return static_cast<int32>(pages_.size()); }
    UIDRef Current() { return {document_, PageAt(index_)}; }
    void Next() { ++index_; }
    /// Starts a new page after the last, and makes it the current one.
    void AppendPage() { index_ = GetPageCount(); }

private:
    UID PageAt(int32 index) {
        while (index >= GetPageCount()) {
            const UID page = DocumentUtils::CreatePage(document_);
            if (!page)
                throw Failure{kNoPageError, "A page could not be added to the document."};
            pages_.push_back(page);
        }
        return pages_[static_cast<std::size_t>(index)];
    }

    IDataBase* document_;
    std::vector<UID> pages_;
    int32 index_;
};

/// Places the copies of the rule's frames, one record's below the one before.
class Layout {
public:
    Layout(const Rule& rule, PageCursor& pages, const PMString& dataSource)
        : rule_(rule), pages_(pages), dataSource_(dataSource), y_(rule.bounds.top) {
        const auto page = Instantiate<IGeometry>(pages_.Current());
        const PMReal height = page ? page->GetBounds().Height() : 792.0;
        // The rule's own distance from the top is kept at the bottom, unless the rule reaches further.
        bottom_ = std::max(height - rule.bounds.top, rule.bounds.bottom);
    }

    /// Starts the next records on a page of their own when the height they need does not fit below.
    void Reserve(PMReal height) {
        if (y_ > rule_.bounds.top && y_ + height > bottom_)
            NextPage();
    }

    /// Starts every record on a page of its own.
    void NextPage() {
        pages_.Next();
        y_ = rule_.bounds.top;
    }

    PMReal BlockHeight() const { return rule_.bounds.Height(); }

    /// The copies of one record's frames at the current place; answers the copies.
    std::vector<UIDRef> Place(const RecordPlan& plan, IQVRecord& record, PMReal dx, PMReal dy) {
        return PlaceOn(pages_.Current(), plan, record, dx, dy);
    }

    /// The copies of one record's frames on a page, moved from the rule's place by an offset.
    std::vector<UIDRef> PlaceOn(const UIDRef& page, const RecordPlan& plan, IQVRecord& record, PMReal dx,
                                PMReal dy) {
        std::vector<UIDRef> copies;
        for (const RuleFrame* frame : plan.frames) {
            const PMRect& b = frame->bounds;
            const UIDRef copy = PageItemUtils::CreateTextFrame(
                page, {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}, frame->text);
            if (copy.IsNull())
                throw Failure{kNoPageError, "A frame of the rule could not be copied."};
            PMString message;
            if (const ErrorCode code = FillTags(frame->item, copy, dataSource_, record, message))
                throw Failure{code, message};
            copies.push_back(copy);
        }
        return copies;
    }

    /// One record below the one before.
    void PlaceNext(const RecordPlan& plan, IQVRecord& record) {
        Reserve(BlockHeight());
        Place(plan, record, 0, y_ - rule_.bounds.top);
        y_ += BlockHeight();
    }

private:
    const Rule& rule_;
    PageCursor& pages_;
    const PMString& dataSource_;
    PMReal y_;
    PMReal bottom_;
};

class PaginationEngine final : public CPMUnknown<IQVPaginationEngine> {
public:
    using CPMUnknown::CPMUnknown;

    ErrorCode Paginate(const QVPaginationSettings& settings, const PaginationTarget& target,
                       PMString& message) override {
        return Run(settings, target, false, message);
    }

    ErrorCode PaginateStored(const PaginationTarget& target, PMString& message) override {
        return Run(StoredSettings(), target, false, message);
    }

    ErrorCode PaginateByPage(const PaginationTarget& target, PMString& message) override {
        return Run(StoredSettings(), target, true, message);
    }

    bool HasRule(IDataBase* document, const PMString& name) const override {
        return document && !FindRule(document, name).frames.empty();
    }

    ErrorCode PlaceRule(const PMString& name, IDataBase* document, int32 page, const PMPoint& at,
                        UIDRef& placed, PMString& message) override {
        return Guard(message, [&] {
            const auto records = SelectedRecords(true);
            const Rule rule = RequireRule(document, name);
            PageCursor pages(document, page);
            if (page < 0 || page >= pages.GetPageCount())
                throw Failure{kNoPageError, "The document has no such page."};
            const RecordPlan plan = PlanRecord(rule, *records.front());
            Layout layout(rule, pages, DataSourceName());
            const auto copies =
                layout.Place(plan, *records.front(), at.x - rule.bounds.left, at.y - rule.bounds.top);
            placed = copies.empty() ? UIDRef::gNull : copies.front();
            if (copies.size() > 1 && PageItemUtils::CreateGroup({document, UIDs(copies)}, placed) != kSuccess)
                throw Failure{kNoPageError, "The copies of the rule could not be grouped."};
        });
    }

private:
    static std::vector<UID> UIDs(const std::vector<UIDRef>& refs) {
        std::vector<UID> uids(refs.size());
        std::transform(refs.begin(), refs.end(), uids.begin(), [](const UIDRef& ref) { return ref.uid; });
        return uids;
    }

    /// Runs a step in one undoable sequence, which a failure aborts.
    template <typename Step> static ErrorCode Guard(PMString& message, Step step) {
        AbortableSequence sequence("Paginate");
        try {
            step();
        } catch (const Failure& failure) {
            message = failure.message;
            return failure.code;
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }

    PMString DataSourceName() const {
        const InterfacePtr<IQVDataSourceViewData> view(this);
        return view ? view->GetDataSourceName() : PMString();
    }

    QVPaginationSettings StoredSettings() const {
        const auto store = QueryWorkspaceInterface<IQVPaginationSettingsStore>();
        return store ? store->Get(DataSourceName()) : QVPaginationSettings();
    }

    /// The view's selected records, its data source read first; with orFirst and no selection, the first
    /// record.
    std::vector<InterfacePtr<IQVRecord>> SelectedRecords(bool orFirst) const {
        const InterfacePtr<IQVDataSourceViewData> view(this);
        const InterfacePtr<IQVViewItemList> items(this);
        const auto source = view ? view->QueryDataSource() : InterfacePtr<IQVDataSourceState>();
        if (!items || !source)
            throw Failure{kDataSourceMissingError, "The view's data source does not exist."};
        PMString message;
        if (!source->IsDataSourceOpen() && source->OpenDataSource(OpenMode::Read, message) != kSuccess)
            throw Failure{kDataSourceMissingError, message};
        std::vector<InterfacePtr<IQVRecord>> records;
        for (const int32 position : items->GetSelectedPositions()) {
            const ViewItem* item = items->GetItem(position);
            if (item && item->kind == ViewItemKind::Record && item->record)
                records.push_back(item->record);
        }
        if (records.empty() && orFirst && items->GetRecordCount() > 0)
            records.push_back(InterfacePtr<IQVRecord>::Share(items->GetRecord(0)));
        if (records.empty())
            throw Failure{kNoSelectionError, "The view has no selected records to paginate."};
        return records;
    }

    static Rule RequireRule(IDataBase* document, const PMString& name) {
        Rule rule = FindRule(document, name);
        if (rule.frames.empty()) {
            throw Failure{kNoRuleError,
                          "No frame of the document belongs to the pagination rule \"" + name + "\"."};
        }
        return rule;
    }

    ErrorCode Run(const QVPaginationSettings& settings, const PaginationTarget& target, bool byPage,
                  PMString& message) {
        return Guard(message, [&] {
            const auto records = SelectedRecords(false);
            IDataBase* document = target.document;
            if (!document) {
                const auto documents = QuerySessionInterface<IDocumentList>();
                document = documents ? documents->GetFrontDocument() : nullptr;
            }
            if (!document)
                throw Failure{kNoDocumentError, "There is no document to paginate into."};
            const Rule rule = RequireRule(document, settings.GetRuleName());
            PageCursor pages(document, target.page.value_or(0));
            if (!target.page) {
                pages.AppendPage();
            } else if (*target.page < 0 || *target.page >= pages.GetPageCount()) {
                throw Failure{kNoPageError, "The document has no such page."};
            }
            if (settings.GetNumberOption("pagination type") == kIntoContainers) {
                FillContainers(rule, records, pages, document);
            } else {
                Lay(rule, records, pages, byPage);
            }
        });
    }

    /// The containers of a document in link order: each chain from a container that no other leads to,
    /// the chains in page order.
    static std::vector<UIDRef> ContainersInLinkOrder(IDataBase* document) {
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        const auto doc = Instantiate<IDocument>({document, document->GetRootUID()});
        std::vector<UID> containers;
        for (int32 i = 0; utils && doc && i < doc->GetSpreadCount(); ++i) {
            for (const UID uid : LayoutUtils::GetSpreadPageItems({document, doc->GetNthSpreadUID(i)}).uids) {
                const auto data = Instantiate<IQVPaginationContainerData>({document, uid});
                if (data && data->IsContainer())
                    containers.push_back(uid);
            }
        }
        std::vector<UID> led;
        led.reserve(containers.size());
        for (const UID uid : containers)
            led.push_back(utils ? utils->GetNextContainer({document, uid}).uid : UID());
        std::vector<UIDRef> order;
        for (const UID uid : containers) {
            if (std::find(led.begin(), led.end(), uid) != led.end())
                continue;
            for (const UID next : utils->GetChain({document, uid}))
                order.push_back({document, next});
        }
        return order;
    }

    /// One record into each container, in link order, the rule's frames at the container's left-top. A
    /// container that takes one record only and still holds one is passed over; one that grows or
    /// shrinks to fit takes the height of the record's frames.
    void FillContainers(const Rule& rule, const std::vector<InterfacePtr<IQVRecord>>& records,
                        PageCursor& pages, IDataBase* document) const {
        std::vector<UIDRef> containers = ContainersInLinkOrder(document);
        if (containers.empty())
            throw Failure{kNotContainerError, "The document has no containers to paginate into."};
        std::erase_if(containers, [](const UIDRef& container) { return KeepsItsRecord(container); });
        const PMString source = DataSourceName();
        Layout layout(rule, pages, source);
        std::size_t next = 0;
        for (const auto& record : records) {
            const RecordPlan plan = PlanRecord(rule, *record);
            if (plan.ignored || plan.frames.empty())
                continue;
            if (next == containers.size())
                throw Failure{kNotContainerError, "There are more records than containers to hold them."};
            const UIDRef container = containers[next++];
            const auto hierarchy = Instantiate<IHierarchy>(container);
            const UIDRef page{document, hierarchy ? hierarchy->GetPageUID() : UID()};
            const auto toPage =
                page.IsNull() ? std::nullopt : PageItemUtils::InnerToPasteboardMatrix(page).Inverse();
            if (!toPage)
                throw Failure{kNoPageError, "A container lies on no page."};
            const PMRect box = toPage->Transform(PageItemUtils::GetPasteboardBounds(container));
            const std::vector<UIDRef> copies =
                layout.PlaceOn(page, plan, *record, box.left - rule.bounds.left, box.top - rule.bounds.top);
            RecordContent(container, *record, copies);
            FitToRecord(container, copies);
        }
    }

    static bool KeepsItsRecord(const UIDRef& container) {
        const auto data = Instantiate<IQVPaginationContainerData>(container);
        if (!data || !data->GetSettings().singleFlag)
            return false;
        const auto& frames = data->GetContent().frames;
        return std::any_of(frames.begin(), frames.end(),
                           [&](UID frame) { return container.database->IsValidUID(frame); });
    }

    /// Tells the container which record it holds, by its key (the first field's text without one), and
    /// the frames made for it.
    static void RecordContent(const UIDRef& container, IQVRecord& record, const std::vector<UIDRef>& copies) {
        ContainerContent content;
        const PMString& key = record.GetKey();
        content.records.push_back(!key.empty() || record.GetFieldCount() == 0
                                      ? key
                                      : PMString(std::u16string(record.GetFieldText(0))));
        for (const UIDRef& copy : copies)
            content.frames.push_back(copy.uid);
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        if (const ErrorCode code = utils ? utils->SetContent(container, content) : kFailure)
            throw Failure{code, "The container could not be filled."};
    }

    static void FitToRecord(const UIDRef& container, const std::vector<UIDRef>& copies) {
        const auto data = Instantiate<IQVPaginationContainerData>(container);
        if (!data || copies.empty())
            return;
        PMReal bottom = PageItemUtils::GetPasteboardBounds(copies.front()).bottom;
        for (const UIDRef& copy : copies)
            bottom = std::max(bottom, PageItemUtils::GetPasteboardBounds(copy).bottom);
        const PMReal current = PageItemUtils::GetPasteboardBounds(container).bottom;
        const ContainerSettings& settings = data->GetSettings();
        if ((settings.growFlag && bottom > current) || (settings.shrinkFlag && bottom < current)) {
            if (const ErrorCode code = FitHeight(container, bottom))
                throw Failure{code, "The container could not take the height of its record."};
        }
    }

    void Lay(const Rule& rule, const std::vector<InterfacePtr<IQVRecord>>& records, PageCursor& pages,
             bool byPage) const {
        const PMString source = DataSourceName();
        Layout layout(rule, pages, source);
        // The records that get frames, with their plans; ignored ones, and those whose every frame is
        // left out, take no room and are left out before anything is kept together.
        std::vector<std::pair<IQVRecord*, RecordPlan>> placed;
        placed.reserve(records.size());
        for (const auto& record : records) {
            RecordPlan plan = PlanRecord(rule, *record);
            if (!plan.ignored && !plan.frames.empty())
                placed.emplace_back(record.get(), std::move(plan));
        }
        for (std::size_t index = 0; index < placed.size(); ++index) {
            if (byPage && index > 0) {
                layout.NextPage();
            } else if (!byPage && (index == 0 || !placed[index - 1].second.keepWithNext)) {
                layout.Reserve(layout.BlockHeight() * static_cast<PMReal>(KeptTogether(placed, index)));
            }
            layout.PlaceNext(placed[index].second, *placed[index].first);
        }
    }

    /// How many records from this one on go on one page: it and those it keeps with it.
    static std::size_t KeptTogether(const std::vector<std::pair<IQVRecord*, RecordPlan>>& placed,
                                    std::size_t index) {
        std::size_t last = index;
        while (last + 1 < placed.size() && placed[last].second.keepWithNext)
            ++last;
        return last - index + 1;
    }
};

QV_REGISTER_IMPLEMENTATION(PaginationEngine, IQVPaginationEngine, kPaginationEngineImpl)

} // namespace
} // namespace pagination
