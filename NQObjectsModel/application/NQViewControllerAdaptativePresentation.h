#pragma once

#include <memory>
#include <optional>

class NQViewController;

// What a presenting view controller accepts and prefers when it presents a
// panel, answered by the controller itself or supplied for it by a
// presentation context's delegate. Every operation is optional: the boolean
// ones answer none when not provided, which callers take as true; the
// controller ones answer none when not provided.
class NQViewControllerAdaptativePresentation {
public:
    virtual ~NQViewControllerAdaptativePresentation() = default;

    virtual std::shared_ptr<NQViewController> nqViewControllerForModalPresentation() const { return nullptr; }
    virtual std::shared_ptr<NQViewController> nqViewControllerForPopupPresentation() const { return nullptr; }
    virtual std::optional<bool> nqUseNavigationControllerContainerForModalPresentation() const {
        return std::nullopt;
    }
    virtual std::optional<bool> nqUseNavigationControllerContainerForPopupPresentation() const {
        return std::nullopt;
    }
    virtual std::optional<bool> nqUseThemeApplicationBackgroundForModalPresentation() const {
        return std::nullopt;
    }
    virtual std::optional<bool> nqUseThemeApplicationBackgroundForPopupPresentation() const {
        return std::nullopt;
    }
    virtual std::optional<bool> nqUseThemeApplicationBarsClass() const { return std::nullopt; }
    virtual std::optional<bool> nqAllowsModalPresentation() const { return std::nullopt; }
    virtual std::optional<bool> nqAllowsPopupPresentation() const { return std::nullopt; }
    virtual std::optional<bool> nqAllowsNavigationControllerPresentation() const { return std::nullopt; }
    virtual std::optional<bool> nqDismissObservingSupportsDealloc() const { return std::nullopt; }
};
