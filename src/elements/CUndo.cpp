#include "elements/CUndo.h"

#include "elements/EPath.h"
#include "geometry/GeoMath.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

// Places for objects of one size, taken from blocks that are never given back: a freed place
// waits for the next object of that size. Grouping a page puts a stand-in and a record in the
// place of every member, and the page that held them frees them together: taken from the
// general heap, each would cost a search of its bins, and the memory of a page freed before
// might be back with the system, to be touched again page by page.
class PlacePool {
public:
    explicit PlacePool(std::size_t size) : size_(size), stride_(RoundUp(size)) {}

    void* Take(std::size_t size)
    {
        if (size != size_)
            return ::operator new(size);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (free_.empty())
            AddBlock();
        void* place = free_.back();
        free_.pop_back();
        // The place a record a few takes later will fill is asked for now: a command that
        // stamps a whole page takes places from memory long out of the caches, and each would
        // otherwise wait for its lines in turn.
        if (free_.size() >= TakesAhead) {
            const auto* ahead = static_cast<const std::byte*>(free_[free_.size() - TakesAhead]);
            for (std::size_t line = 0; line < stride_; line += CacheLine)
                __builtin_prefetch(ahead + line, 1);
        }
        return place;
    }

    void Give(void* memory, std::size_t size) noexcept
    {
        if (!memory)
            return;
        if (size != size_) {
            ::operator delete(memory);
            return;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        // Room for every place of the blocks is kept (see AddBlock): this cannot throw.
        free_.push_back(memory);
    }

private:
    static constexpr std::size_t PlacesPerBlock = 128;
    static constexpr std::size_t TakesAhead = 4;
    static constexpr std::size_t CacheLine = 64;

    static std::size_t RoundUp(std::size_t size)
    {
        constexpr std::size_t align = alignof(std::max_align_t);
        return (size + align - 1) / align * align;
    }

    void AddBlock()
    {
        // The free places are a stack of addresses, not a chain through the places: taking one
        // reads no place, and the places to come are known in advance.
        const std::size_t places = (blocks_.size() + 1) * PlacesPerBlock;
        if (free_.capacity() < places)
            free_.reserve(std::max(places, 2 * free_.capacity()));
        blocks_.push_back(std::make_unique<std::max_align_t[]>(stride_ * PlacesPerBlock / sizeof(std::max_align_t)));
        auto* bytes = reinterpret_cast<std::byte*>(blocks_.back().get());
        // Stacked so that the block is taken from its start.
        for (std::size_t i = PlacesPerBlock; i-- > 0;)
            free_.push_back(bytes + i * stride_);
    }

    const std::size_t size_;
    const std::size_t stride_;
    std::mutex mutex_;
    std::vector<void*> free_;
    std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
};

// Made once and never destroyed: a record may be freed while the program ends, after every
// static object.
PlacePool& RecordPlaces()
{
    static PlacePool* const pool = new PlacePool(sizeof(CUndo));
    return *pool;
}

PlacePool& StandInPlaces()
{
    static PlacePool* const pool = new PlacePool(sizeof(CGroupPlace));
    return *pool;
}

} // namespace

UndoEntry UndoEntry::Presence(int32_t wasDeleted, int32_t serial)
{
    UndoEntry entry;
    entry.small_.kind = CUndo::Presence;
    entry.small_.wasDeleted = wasDeleted;
    entry.small_.serial = serial;
    return entry;
}

UndoEntry UndoEntry::Reversal()
{
    UndoEntry entry;
    entry.small_.kind = CUndo::Reversal;
    return entry;
}

UndoEntry UndoEntry::Closure(bool addedLine)
{
    UndoEntry entry;
    entry.small_.kind = CUndo::Closure;
    entry.small_.serial = addedLine ? 1 : 0;
    return entry;
}

int32_t UndoEntry::Level() const
{
    if (IsSmall())
        return small_.level;
    return owned_ ? owned_->m_undoLevel : 0;
}

int32_t UndoEntry::Action() const
{
    if (IsSmall())
        return small_.action;
    return owned_ ? owned_->m_undoAction : 0;
}

void UndoEntry::Stamp(int32_t level, int32_t action)
{
    if (IsSmall()) {
        small_.level = level;
        small_.action = action;
    } else if (owned_) {
        owned_->m_undoLevel = level;
        owned_->m_undoAction = action;
    }
}

void UndoEntry::reset(SElem* element)
{
    delete owned_;
    owned_ = element;
    small_ = Small{};
}

UndoEntry::operator std::unique_ptr<SElem>() &&
{
    return std::unique_ptr<SElem>(release());
}

SElem* UndoEntry::Made() const
{
    if (!IsSmall())
        return owned_;
    auto record = std::make_unique<CUndo>();
    record->m_kind = small_.kind;
    record->m_wasDeleted = small_.wasDeleted;
    record->m_spare = small_.serial;
    record->m_undoLevel = small_.level;
    record->m_undoAction = small_.action;
    owned_ = record.release();
    small_ = Small{};
    return owned_;
}

void UndoList::Grow()
{
    const uint32_t room = capacity_ * 2;
    auto* block = static_cast<UndoEntry*>(::operator new(room * sizeof(UndoEntry)));
    UndoEntry* entries = Data();
    for (uint32_t i = 0; i < size_; ++i) {
        new (block + i) UndoEntry(std::move(entries[i]));
        entries[i].~UndoEntry();
    }
    if (capacity_ != HeldEntries)
        ::operator delete(heap_);
    heap_ = block;
    capacity_ = room;
}

UndoList::iterator UndoList::erase(const_iterator first, const_iterator last)
{
    UndoEntry* const from = begin() + (first - begin());
    UndoEntry* const to = from + (last - first);
    if (from != to) {
        UndoEntry* const tail = std::move(to, end(), from);
        while (end() != tail)
            pop_back();
    }
    return from;
}

CUndo::CUndo() = default;
CUndo::~CUndo() = default;

void* CUndo::operator new(std::size_t size)
{
    return RecordPlaces().Take(size);
}

void CUndo::operator delete(void* memory, std::size_t size) noexcept
{
    RecordPlaces().Give(memory, size);
}

void* CGroupPlace::operator new(std::size_t size)
{
    return StandInPlaces().Take(size);
}

void CGroupPlace::operator delete(void* memory, std::size_t size) noexcept
{
    StandInPlaces().Give(memory, size);
}

bool CUndo::IsUndo()
{
    return true;
}

std::unique_ptr<CUndo> CUndo::Arrival()
{
    auto record = std::make_unique<CUndo>();
    record->m_kind = Presence;
    record->m_wasDeleted = 1;
    return record;
}

std::unique_ptr<CUndo> CUndo::Departure()
{
    auto record = std::make_unique<CUndo>();
    record->m_kind = Presence;
    record->m_wasDeleted = 0;
    return record;
}

std::unique_ptr<CUndo> CUndo::Turn()
{
    auto record = std::make_unique<CUndo>();
    record->m_kind = Reversal;
    return record;
}

std::unique_ptr<CUndo> CUndo::Trade(int32_t serial, int32_t slot)
{
    auto record = std::make_unique<CUndo>();
    record->m_kind = Exchange;
    record->m_spare = serial;
    record->m_slot = slot;
    return record;
}

UndoEntry CUndo::Close(EPath& path)
{
    const std::size_t points = path.m_points.size();
    path.ClosePath();
    path.m_closed = 1;
    return UndoEntry::Closure(path.m_points.size() != points);
}

int32_t CUndo::NewGroupSerial()
{
    static std::atomic<int32_t> last{0};
    int32_t serial = ++last;
    // After two thousand million groups the count goes round, past 0.
    while (serial <= 0) {
        last.compare_exchange_strong(serial, 0);
        serial = ++last;
    }
    return serial;
}

std::unique_ptr<SElem> CUndo::Clone()
{
    auto copy = std::make_unique<CUndo>();
    copy->m_from = m_from;
    copy->m_to = m_to;
    copy->m_factorX = m_factorX;
    copy->m_factorY = m_factorY;
    copy->m_wasDeleted = m_wasDeleted;
    copy->m_kind = m_kind;
    copy->m_spare = m_spare;
    copy->m_slot = m_slot;
    return copy;
}

void CUndo::UndoApply(SElem& element, bool keepRedo)
{
    Apply(element, keepRedo, element.m_redoList);
}

void CUndo::RedoApply(SElem& element, bool keepUndo)
{
    Apply(element, keepUndo, element.m_undoList);
    // The element is stamped with the level again, whatever the record, so that the next undo
    // of this level finds it.
    element.m_undoLevel = m_undoLevel;
    element.m_undoAction = m_undoAction;
}

void CUndo::Apply(SElem& element, bool keepReverse, SElem::UndoList& reverseList)
{
    if (m_kind == Exchange) {
        // Reached only when the document found no group to trade with: the entry keeps its
        // element, and the record its place in the history.
        if (keepReverse) {
            std::unique_ptr<SElem> reverse = Clone();
            reverse->m_undoLevel = m_undoLevel;
            reverse->m_undoAction = m_undoAction;
            reverseList.push_back(std::move(reverse));
        }
        return;
    }
    if (m_kind == Presence) {
        if (keepReverse) {
            reverseList.push_back(UndoEntry::Presence(element.m_deleted, m_spare));
            reverseList.back().Stamp(m_undoLevel, m_undoAction);
        }
        element.m_deleted = m_wasDeleted;
        if (element.m_deleted)
            element.Select(false);
        return;
    }
    if (m_kind == Reversal) {
        if (keepReverse) {
            reverseList.push_back(UndoEntry::Reversal());
            reverseList.back().Stamp(m_undoLevel, m_undoAction);
        }
        if (auto* path = dynamic_cast<EPath*>(&element))
            path->Reverse();
        return;
    }
    if (m_kind == Closure) {
        // Undo (the reverse step goes to the redo list) opens the path again; redo closes it.
        auto* path = dynamic_cast<EPath*>(&element);
        UndoEntry reverse = UndoEntry::Closure(m_spare != 0);
        if (path && &reverseList == &element.m_redoList) {
            if (m_spare != 0 && path->m_points.size() > 1 && path->m_kinds.size() > 1) {
                path->m_points.pop_back();
                path->m_kinds.pop_back();
            }
            path->m_closed = 0;
        } else if (path) {
            reverse = Close(*path);
        }
        if (keepReverse) {
            reverseList.push_back(std::move(reverse));
            reverseList.back().Stamp(m_undoLevel, m_undoAction);
        }
        return;
    }
    if (m_kind == Move) {
        if (keepReverse) {
            auto reverse = std::make_unique<CUndo>();
            reverse->m_kind = Move;
            reverse->m_from = m_to;
            reverse->m_to = m_from;
            reverse->m_undoLevel = m_undoLevel;
            reverse->m_undoAction = m_undoAction;
            reverseList.push_back(std::move(reverse));
        }
        // The element goes back even when no reverse step is kept: a reverted command must
        // leave the element where it was before, as resize records and clones do.
        element.Move(m_to.x, m_to.y, m_from.x, m_from.y);
        return;
    }

    if (keepReverse) {
        if (std::unique_ptr<SElem> state = element.Clone()) {
            state->m_undoLevel = m_undoLevel;
            state->m_undoAction = m_undoAction;
            reverseList.push_back(std::move(state));
        }
    }
    IRect target = m_previousBounds;
    if (m_factorX < 0.0)
        std::swap(target.left, target.right);
    if (target.top < target.bottom && m_factorY < 0.0)
        std::swap(target.top, target.bottom);
    element.ResizeToRect(target.left, target.top, target.right, target.bottom, m_factorX, m_factorY, 0);
    element.SetBoundRect(target);
    element.Recalc(1);
}

CGroupPlace::CGroupPlace(const IRect& bounds)
{
    m_deleted = 1;
    SetBoundRect(bounds);
}

CGroupPlace::~CGroupPlace() = default;

std::unique_ptr<CUndo> CGroupPlace::TakeTrade()
{
    std::unique_ptr<CUndo> record = CUndo::Trade(m_tradeSerial, m_tradeSlot);
    record->m_undoLevel = m_tradeLevel;
    record->m_undoAction = m_undoAction;
    m_tradeLevel = 0;
    return record;
}

std::unique_ptr<SElem> CGroupPlace::Clone()
{
    auto copy = std::make_unique<CGroupPlace>(m_bounds);
    copy->m_tradeLevel = m_tradeLevel;
    copy->m_tradeSerial = m_tradeSerial;
    copy->m_tradeSlot = m_tradeSlot;
    copy->m_fillRect = m_fillRect;
    copy->m_moreFillRects = m_moreFillRects;
    copy->m_fillRectCount = m_fillRectCount;
    copy->m_whiteMask = m_whiteMask;
    copy->m_useGradientRect = m_useGradientRect;
    return copy;
}
