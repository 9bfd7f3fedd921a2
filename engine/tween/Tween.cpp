/*
 * Implements the handle through which game code configures, controls and combines tweens. The
 * handle holds only a weak reference, and its methods first call Lock to reach the shared
 * TweenCore; when that fails they do nothing or return a neutral value, so chained calls on a dead
 * tween are harmless. Setters write straight into the core, while completing, killing and nesting
 * go through the manager of the root tween. Sequence methods place children on a timeline kept
 * sorted by start time, using seqDuration as the append position and lastInsertTime as the join
 * position, and must be called before the sequence starts.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace hx {

using detail::ETweenKind;
using detail::SequenceItem;
using detail::TweenCore;

namespace {

// Before a sequence starts it takes items; afterwards its timeline is fixed.
bool CanAdd(const TweenCore& seq, const char* what) {
    if (seq.kind != ETweenKind::Sequence) {
        Log::Warning(std::string(what) + " is for sequences only");
        return false;
    }
    if (seq.Locked()) {
        Log::Warning(std::string(what) + " ignored: the sequence has already started");
        return false;
    }
    return true;
}

// Searching for the first later start puts an item behind those with the same start, so equal
// times keep insertion order. The duration only grows: an item at 1 lasting 2 leaves a 5 second
// sequence at 5.
void InsertItem(TweenCore& seq, SequenceItem item) {
    auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                               [](double t, const SequenceItem& i) { return t < i.start; });
    // Computed before the item is moved into the list, since its contents are gone from here
    // afterwards.
    double end = item.start + item.Full();
    seq.items.insert(at, std::move(item));
    seq.seqDuration = std::max(seq.seqDuration, end);
}

// Moving all items by the same amount keeps them sorted, so no new sort is needed.
void ShiftItems(TweenCore& seq, double by) {
    for (auto& item : seq.items) item.start += by;
    seq.seqDuration += by;
}

}  // namespace

// Gives the core only while it can still be used: it must exist, not be killed, and have a root
// that belongs to a manager. Later code may therefore use Root()->manager without a null check.
// The returned pointer also keeps the core alive for the duration of the calling method.
std::shared_ptr<TweenCore> Tween::Lock() const {
    auto core = core_.lock();
    if (!core || core->killed || !core->Root()->manager) return nullptr;
    return core;
}

bool Tween::IsActive() const {
    return Lock() != nullptr;
}

// A nested tween is driven by its outermost sequence, so the playing flag is read from the root,
// while the tween's own completion also counts.
bool Tween::IsPlaying() const {
    auto c = Lock();
    if (!c) return false;
    TweenCore* root = c->Root();
    return root->playing && !root->complete && !c->complete;
}

bool Tween::IsComplete() const {
    auto c = Lock();
    return c && c->complete;
}

bool Tween::IsSequence() const {
    auto c = Lock();
    return c && c->kind == ETweenKind::Sequence;
}

bool Tween::IsNested() const {
    auto c = Lock();
    return c && c->parent;
}

float Tween::Elapsed(bool includeLoops) const {
    auto c = Lock();
    if (!c) return 0;
    // A root counts its own elapsed time; a child has no running clock and uses the last time
    // recorded for it. Both include the delay, which is taken off next.
    double t = c->parent ? c->lastTime : c->elapsed;
    double u = std::clamp(t - c->delay, 0.0, c->FullDuration() - c->delay);
    if (includeLoops) return static_cast<float>(u);
    double d = c->LoopDuration();
    if (d <= 0) return 0;
    // A finished tween sits exactly on a loop boundary, where the remainder below would be 0, so
    // the full loop length is returned instead.
    if (c->complete) return static_cast<float>(d);
    // Keeps the position within the current loop: 5 seconds into loops of 2 gives 5 - 2 * 2 = 1.
    return static_cast<float>(u - std::floor(u / d) * d);
}

float Tween::Duration(bool includeLoops) const {
    auto c = Lock();
    if (!c) return 0;
    double d = c->LoopDuration();
    if (!includeLoops) return static_cast<float>(d);
    // A negative count means endless looping, as stored by SetLoops.
    if (c->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(d * std::max(c->loops, 1));
}

float Tween::Delay() const {
    auto c = Lock();
    return c ? c->delay : 0;
}

int Tween::CompletedLoops() const {
    auto c = Lock();
    return c ? c->completedLoops : 0;
}

const std::string& Tween::Id() const {
    // A reference is returned, so a dead handle needs an empty string that outlives the call. For
    // a live tween the reference points into its core and is valid only as long as that exists.
    static const std::string kNone;
    auto c = Lock();
    return c ? c->id : kNone;
}

Tween Tween::SetEase(EEase ease) {
    if (auto c = Lock()) {
        c->ease = ease;
        // Dropping the curve lets the last SetEase call win.
        c->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) {
    // The tween gets its own copy, so later changes to the caller's curve do not reach it.
    if (auto c = Lock()) c->curve = std::make_shared<AnimationCurve>(curve);
    return *this;
}

Tween Tween::SetLoops(int count, ELoopType type) {
    auto c = Lock();
    if (!c) return *this;
    if (c->parent) {
        Log::Warning("SetLoops ignored on a tween inside a sequence");
        return *this;
    }
    // Any negative count is stored as -1, and 0 becomes 1, so a tween runs at least once.
    c->loops = count < 0 ? -1 : std::max(count, 1);
    c->loopType = type;
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    auto c = Lock();
    if (!c) return *this;
    // A child's length was already used to lay out its sequence, so its delay must not change
    // afterwards.
    if (c->parent || c->started) {
        Log::Warning("SetDelay ignored: the tween has started or is inside a sequence");
        return *this;
    }
    c->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    if (auto c = Lock()) c->relative = relative;
    return *this;
}

// Overwrites the relative flag too, so an earlier SetRelative(true) is lost unless true is passed
// here.
Tween Tween::From(bool relative) {
    if (auto c = Lock()) {
        c->from = true;
        c->relative = relative;
    }
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto c = Lock()) c->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
    if (auto c = Lock()) c->autoKill = autoKill;
    return *this;
}

Tween Tween::SetTargetKey(const void* key, std::shared_ptr<LifeToken> life) {
    if (auto c = Lock()) {
        c->targetKey = key;
        c->targetLife = std::move(life);
    }
    return *this;
}

// Passing null removes an existing link.
Tween Tween::SetLink(const Object* object) {
    if (auto c = Lock()) c->linkLife = object ? object->Life() : nullptr;
    return *this;
}

Tween Tween::SetId(std::string id) {
    if (auto c = Lock()) c->id = std::move(id);
    return *this;
}

// Each event has a single slot: setting a callback again replaces the previous one, here and in
// the setters below.
Tween Tween::OnStart(std::function<void()> callback) {
    if (auto c = Lock()) c->onStart = std::move(callback);
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> callback) {
    if (auto c = Lock()) c->onUpdate = std::move(callback);
    return *this;
}
Tween Tween::OnStepComplete(std::function<void()> callback) {
    if (auto c = Lock()) c->onStepComplete = std::move(callback);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> callback) {
    if (auto c = Lock()) c->onComplete = std::move(callback);
    return *this;
}
Tween Tween::OnKill(std::function<void()> callback) {
    if (auto c = Lock()) c->onKill = std::move(callback);
    return *this;
}

// Children are left alone, as their sequence decides when they run; Play and TogglePause follow
// the same rule.
void Tween::Pause() {
    if (auto c = Lock(); c && !c->parent) c->playing = false;
}

void Tween::Play() {
    if (auto c = Lock(); c && !c->parent) c->playing = true;
}

void Tween::TogglePause() {
    if (auto c = Lock(); c && !c->parent) c->playing = !c->playing;
}

void Tween::Restart(bool includeDelay) {
    auto c = Lock();
    if (!c || c->parent) return;
    detail::RewindToStart(*c);
    // Elapsed time counts from the start of the delay, so starting at the delay value skips the
    // wait. It is set after the rewind so that this position is the one that stays.
    c->elapsed = includeDelay ? 0 : c->delay;
    c->playing = true;
}

void Tween::Rewind() {
    auto c = Lock();
    if (!c || c->parent) return;
    detail::RewindToStart(*c);
    c->elapsed = 0;
    c->playing = false;
}

void Tween::Complete() {
    auto c = Lock();
    if (!c || c->parent) return;
    c->Root()->manager->Complete(*c);
}

// Unlike Complete, this also passes nested tweens on to the manager.
void Tween::Kill(bool complete) {
    auto c = Lock();
    if (!c) return;
    c->Root()->manager->Kill(*c, complete);
}

void Tween::Goto(float seconds, bool andPlay) {
    auto c = Lock();
    if (!c || c->parent) return;
    // Seconds are measured after the delay: with a delay of 0.5, going to 2 sets elapsed to 2.5.
    // Negative positions land at the start.
    c->elapsed = c->delay + std::max(seconds, 0.0f);
    detail::Render(*c, c->elapsed);
    // Without andPlay the playing flag keeps its value, so a running tween goes on from the new
    // position.
    if (andPlay) c->playing = true;
}

Tween Tween::Insert(float atSeconds, Tween tween) {
    auto seq = Lock();
    auto child = tween.Lock();
    if (!seq || !child || !CanAdd(*seq, "Insert")) return *this;
    // Nesting comes before any change to the timeline, so a refused tween leaves the sequence as
    // it was.
    if (!seq->Root()->manager->Nest(*seq, *child)) {
        Log::Warning("A tween can join one sequence only, once, and not its own");
        return *this;
    }
    double at = std::max(atSeconds, 0.0f);
    // Remembered so that a following Join starts together with this tween.
    seq->lastInsertTime = at;
    InsertItem(*seq, SequenceItem{at, child, {}});
    return *this;
}

// Starts the tween at the current end of the sequence, including trailing intervals: after 2
// seconds of tweens and a 1 second interval it begins at 3.
Tween Tween::Append(Tween tween) {
    auto seq = Lock();
    if (!seq || !CanAdd(*seq, "Append")) return *this;
    return Insert(static_cast<float>(seq->seqDuration), tween);
}

// Shares the start of the last placed tween, not its end. After appending two tweens of 2 seconds
// each, a joined one starts at 2 beside the second.
Tween Tween::Join(Tween tween) {
    auto seq = Lock();
    if (!seq || !CanAdd(*seq, "Join")) return *this;
    return Insert(static_cast<float>(seq->lastInsertTime), tween);
}

Tween Tween::Prepend(Tween tween) {
    auto seq = Lock();
    auto child = tween.Lock();
    if (!seq || !child || !CanAdd(*seq, "Prepend")) return *this;
    if (!seq->Root()->manager->Nest(*seq, *child)) {
        Log::Warning("A tween can join one sequence only, once, and not its own");
        return *this;
    }
    // Existing items move before the new one is added, otherwise it would be shifted as well. With
    // a 1 second child, starts of 0 and 2 become 1 and 3, and the child takes 0.
    ShiftItems(*seq, child->FullDuration());
    seq->lastInsertTime = 0;
    InsertItem(*seq, SequenceItem{0, child, {}});
    return *this;
}

Tween Tween::AppendInterval(float seconds) {
    auto seq = Lock();
    if (!seq || !CanAdd(*seq, "AppendInterval")) return *this;
    // Taken before the duration grows, so a Join after an interval starts where the interval
    // begins.
    seq->lastInsertTime = seq->seqDuration;
    seq->seqDuration += std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::PrependInterval(float seconds) {
    auto seq = Lock();
    if (!seq || !CanAdd(*seq, "PrependInterval")) return *this;
    ShiftItems(*seq, std::max(seconds, 0.0f));
    seq->lastInsertTime = 0;
    return *this;
}

// The item carries no tween, and lastInsertTime stays untouched, so a later Join still lines up
// with the last tween or interval.
Tween Tween::InsertCallback(float atSeconds, std::function<void()> callback) {
    auto seq = Lock();
    if (!seq || !CanAdd(*seq, "InsertCallback")) return *this;
    InsertItem(*seq, SequenceItem{std::max(atSeconds, 0.0f), nullptr, std::move(callback)});
    return *this;
}

Tween Tween::AppendCallback(std::function<void()> callback) {
    auto seq = Lock();
    // Checked here as well as in InsertCallback so that the warning names the method the caller
    // used.
    if (!seq || !CanAdd(*seq, "AppendCallback")) return *this;
    return InsertCallback(static_cast<float>(seq->seqDuration), std::move(callback));
}

// Bypasses InsertItem, which would place the callback behind other items at 0. Nothing is shifted,
// as a callback takes no time.
Tween Tween::PrependCallback(std::function<void()> callback) {
    auto seq = Lock();
    if (!seq || !CanAdd(*seq, "PrependCallback")) return *this;
    // Before everything else at 0, including items inserted there earlier.
    seq->items.insert(seq->items.begin(), SequenceItem{0, nullptr, std::move(callback)});
    return *this;
}

// Compares ownership rather than locked pointers, so handles to two different tweens stay unequal
// even after both are gone. Two empty handles are equal.
bool Tween::operator==(const Tween& other) const {
    return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

}  // namespace hx
