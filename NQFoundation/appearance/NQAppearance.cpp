/*
 * Keeps five process-wide appearance values in one shared set of atomics, which static getters
 * load and static setters store. Every setter goes through one helper that checks the thread
 * before it touches a slot, and resetting runs through the same setters.
 */
#include "NQFoundation/appearance/NQAppearance.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/threading/NQMainQueue.h"

#include <atomic>

namespace {

// Each value is atomic by itself, so a reader never meets a half-written one, but two reads in a
// row may straddle a change. The initial values are the ones reset() restores; keep both lists in
// step.
struct AppearanceState {
    std::atomic<NQSemanticContentAttribute> view{NQSemanticContentAttribute::Unspecified};
    std::atomic<NQTextAlignment> label{NQTextAlignment::Natural};
    std::atomic<NQTextAlignment> textField{NQTextAlignment::Natural};
    std::atomic<NQTextAlignment> textView{NQTextAlignment::Natural};
    std::atomic<NQSemanticContentAttribute> keyWindow{NQSemanticContentAttribute::Unspecified};
};

// Built once, on the first call, even when several threads make it together.
AppearanceState& state() {
    static AppearanceState instance;
    return instance;
}

// `what` opens the message and needs a plural verb after it: "The views' ... attribute" would not
// fit a singular reading of "changes" as a noun.
template <typename T> void setOnMainThread(std::atomic<T>& slot, T value, const char* what) {
    if (!NQIsMainThread()) {
        throw NQException::invalidArgument(std::string(what) + " changes on the main thread only.");
    }
    slot.store(value);
}

} // namespace

NQSemanticContentAttribute NQAppearance::viewSemanticContentAttribute() { return state().view.load(); }

void NQAppearance::setViewSemanticContentAttribute(NQSemanticContentAttribute attribute) {
    setOnMainThread(state().view, attribute, "The views' semantic content attribute");
}

NQTextAlignment NQAppearance::labelTextAlignment() { return state().label.load(); }

void NQAppearance::setLabelTextAlignment(NQTextAlignment alignment) {
    setOnMainThread(state().label, alignment, "The labels' text alignment");
}

NQTextAlignment NQAppearance::textFieldTextAlignment() { return state().textField.load(); }

void NQAppearance::setTextFieldTextAlignment(NQTextAlignment alignment) {
    setOnMainThread(state().textField, alignment, "The text fields' text alignment");
}

NQTextAlignment NQAppearance::textViewTextAlignment() { return state().textView.load(); }

void NQAppearance::setTextViewTextAlignment(NQTextAlignment alignment) {
    setOnMainThread(state().textView, alignment, "The text views' text alignment");
}

NQSemanticContentAttribute NQAppearance::keyWindowSemanticContentAttribute() { return state().keyWindow.load(); }

void NQAppearance::setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute attribute) {
    setOnMainThread(state().keyWindow, attribute, "The key window's semantic content attribute");
}

// Off the main thread the first setter throws, so nothing changes. On it the stores follow one
// another, and another thread may read old values beside new ones.
void NQAppearance::reset() {
    setViewSemanticContentAttribute(NQSemanticContentAttribute::Unspecified);
    setLabelTextAlignment(NQTextAlignment::Natural);
    setTextFieldTextAlignment(NQTextAlignment::Natural);
    setTextViewTextAlignment(NQTextAlignment::Natural);
    setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute::Unspecified);
}
