#pragma once

#include "NQObjectsModel/styles/NQDesignSystemTokenOptions.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class NQDesignSystemToken;
class NQDesignSystemTokenReference;
class NQDesignSystemTokenValue;
class NQImageVariant;

// The design-system kind of style object.
class NQDesignSystemObject : public NQStyleKBObject {
public:
    NQ_OBJECT_CLASS(NQDesignSystemObject)

    explicit NQDesignSystemObject(std::string name);
    // The empty instance that an archive fills.
    NQDesignSystemObject() = default;

    // The design system's own default token options, or none.
    const std::optional<NQDesignSystemTokenOptions>& tokensDefaultOptions() const {
        return _tokensDefaultOptions;
    }
    void setTokensDefaultOptions(std::optional<NQDesignSystemTokenOptions> options) {
        _tokensDefaultOptions = std::move(options);
    }
    // The default options in force for this design system.
    std::optional<NQDesignSystemTokenOptions> allTokensDefaultOptions() const {
        return _tokensDefaultOptions;
    }

    // The own token entries, in document order.
    const std::vector<std::shared_ptr<NQDesignSystemToken>>& tokens() const { return _tokens; }
    void setTokens(std::vector<std::shared_ptr<NQDesignSystemToken>> tokens) { _tokens = std::move(tokens); }
    // Every token entry that resolution searches, in order.
    const std::vector<std::shared_ptr<NQDesignSystemToken>>& allTokens() const { return _tokens; }

    // The value the reference stands for under the token options in force for
    // the current model: the best-matching entry that defines the name. The
    // answer (also "none") is kept in the reference until it is reset; without
    // a current model the answer is none and nothing is kept.
    std::shared_ptr<NQDesignSystemTokenValue> resolveTokenReferenceValue(NQDesignSystemTokenReference& reference);

    // ---- Best match of candidates to requested options ----

    // The points of a candidate: none when it does not match (an option the
    // request lacks, or holds with another value regardless of letter case;
    // more options than requested), else the number of its options (0 for
    // none or empty options).
    static std::optional<std::size_t>
    points(const std::optional<NQDesignSystemTokenOptions>& candidateOptions,
           const NQDesignSystemTokenOptions& requested);

    // The element with the most points that has a value, the earliest on
    // ties; the search stops at an element that matches every requested
    // option. OptionsResolver: element -> optional options (or a reference to
    // one); ValueResolver: element -> optional value.
    template <typename Sequence, typename OptionsResolver, typename ValueResolver>
    static auto resolveBestMatching(const NQDesignSystemTokenOptions& designSystemTokenOptions,
                                    const Sequence& elements, OptionsResolver optionsResolver,
                                    ValueResolver valueResolver)
        -> std::optional<std::pair<typename Sequence::value_type,
                                   typename decltype(valueResolver(*std::begin(elements)))::value_type>> {
        using Value = typename decltype(valueResolver(*std::begin(elements)))::value_type;
        std::optional<std::pair<typename Sequence::value_type, Value>> best;
        std::size_t bestPoints = 0;
        const std::size_t maximum = designSystemTokenOptions.size();
        for (const auto& element : elements) {
            const std::optional<std::size_t> elementPoints =
                points(optionsResolver(element), designSystemTokenOptions);
            if (!elementPoints || (best && bestPoints >= *elementPoints)) {
                continue;
            }
            auto value = valueResolver(element);
            if (!value) {
                continue;
            }
            best.emplace(element, std::move(*value));
            bestPoints = *elementPoints;
            if (bestPoints == maximum) {
                break;
            }
        }
        return best;
    }
    // The same with the element itself as its value.
    template <typename Sequence, typename OptionsResolver>
    static std::optional<typename Sequence::value_type>
    resolveBestMatching(const NQDesignSystemTokenOptions& designSystemTokenOptions, const Sequence& elements,
                        OptionsResolver optionsResolver) {
        auto best = resolveBestMatching(designSystemTokenOptions, elements, optionsResolver,
                                        [](const auto& element) { return std::optional(element); });
        if (!best) {
            return std::nullopt;
        }
        return std::move(best->first);
    }
    // The variant whose options best match; none for an empty list or when none matches.
    static std::shared_ptr<NQImageVariant>
    resolveBestMatchingImageVariant(const NQDesignSystemTokenOptions& designSystemTokenOptions,
                                    const std::vector<std::shared_ptr<NQImageVariant>>& variants);

    // After the base: "tokens" (a list of entries) and "defaultOptions" (a
    // dictionary of texts, or nothing).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::vector<std::shared_ptr<NQDesignSystemToken>> _tokens;
    std::optional<NQDesignSystemTokenOptions> _tokensDefaultOptions;
};
