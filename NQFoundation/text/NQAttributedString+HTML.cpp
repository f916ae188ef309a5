/*
 * Turns HTML into attributed text: libxml2 parses the bytes into a tree, and a loop with its own
 * stack walks that tree from the body in document order. Each step carries the style inherited
 * from its parent; the element's rule changes a copy of it first, then the "style" attribute, and
 * the children receive the result. Text nodes end in HTMLTextBuilder, which collapses white space
 * across node borders and holds back a block's line break until more text arrives.
 */
#include "NQFoundation/text/NQAttributedString.h"

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/text/NQHexDigit.h"
#include "NQFoundation/text/NQString.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <string>

namespace {

// The style in force at a point of the document.
struct HTMLStyle {
    std::optional<std::string> family;
    // In points. Heading factors and em lengths multiply the value in force here.
    double size = NQAttributedString::defaultHTMLFont().pointSize;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    std::optional<NQColor> color;
    std::optional<NQTextAlignment> alignment;

    NQTextAttributes attributes() const {
        NQFontDescriptor descriptor;
        // The default's family is dereferenced even when a family is set, so defaultHTMLFont must
        // keep giving its descriptor one.
        descriptor.family = family.value_or(*NQAttributedString::defaultHTMLFont().fontDescriptor.family);
        descriptor.symbolicTraits =
            (bold ? NQFontSymbolicTraitBold : 0u) | (italic ? NQFontSymbolicTraitItalic : 0u);
        return {NQFont::fontWithDescriptor(descriptor, size), color, strikethrough, alignment};
    }
};

// What an element does to its content.
struct HTMLElementRule {
    // In lower case, because the walk lowers an element's name before the lookup.
    std::string_view name;
    bool block = false;   // starts and ends a line
    bool skipped = false; // its content is not text
    bool lineBreak = false;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    // Multiplies the inherited size: 2.0 inside 12-point text gives 24.
    double sizeFactor = 1;
};

// Values follow the field order of HTMLElementRule. The array size must change with the table: too
// many rows do not compile, and too few leave rules with an empty name.
constexpr std::array<HTMLElementRule, 38> elementRules{{
    {"head", false, true},
    {"script", false, true},
    {"style", false, true},
    {"title", false, true},
    {"template", false, true},
    {"noscript", false, true},
    {"iframe", false, true},
    {"object", false, true},
    {"br", false, false, true},
    {"p", true},
    {"div", true},
    {"li", true},
    {"ul", true},
    {"ol", true},
    {"tr", true},
    {"table", true},
    {"blockquote", true},
    {"pre", true},
    {"section", true},
    {"article", true},
    {"header", true},
    {"footer", true},
    {"h1", true, false, false, true, false, false, 2.0},
    {"h2", true, false, false, true, false, false, 1.5},
    {"h3", true, false, false, true, false, false, 1.17},
    {"h4", true, false, false, true},
    {"h5", true, false, false, true, false, false, 0.83},
    {"h6", true, false, false, true, false, false, 0.67},
    {"b", false, false, false, true},
    {"strong", false, false, false, true},
    {"i", false, false, false, false, true},
    {"em", false, false, false, false, true},
    {"cite", false, false, false, false, true},
    {"var", false, false, false, false, true},
    {"s", false, false, false, false, false, true},
    {"strike", false, false, false, false, false, true},
    {"del", false, false, false, false, false, true},
    {"span"},
}};

// Null for an element without a rule; the walk then treats it as inline, still reading its "style"
// attribute and its children. The pointer leads into the constant table and stays valid.
const HTMLElementRule* ruleOfElement(std::string_view name) {
    const auto found = std::find_if(elementRules.begin(), elementRules.end(),
                                    [name](const HTMLElementRule& rule) { return rule.name == name; });
    return found == elementRules.end() ? nullptr : &*found;
}

std::string_view textOf(const xmlChar* text) {
    // A string_view must not be built from a null pointer, so null becomes an empty view.
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// Changes A to Z only, whatever the locale, so the bytes of multi-byte UTF-8 characters stay as
// they are.
std::string asciiLowercase(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lowered;
}

// The parts of the text between separators that stand outside quotes.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // The quote character that is open, or 0 outside quotes.
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        // A backslash takes the next character with it, so an escaped quote closes nothing and an
        // escaped separator does not split.
        if (c == '\\') {
            ++index;
        } else if (quote) {
            // Only the character that opened the quote closes it: the apostrophe in "it's" within
            // double quotes is plain text.
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == separator) {
            parts.push_back(text.substr(start, index - start));
            start = index + 1;
        }
    }
    // The last part is added even when empty, so there is at least one part and callers may take
    // front().
    parts.push_back(text.substr(std::min(start, text.size())));
    return parts;
}

void appendCodePoint(std::string& text, UChar32 codePoint) {
    // U8_APPEND_UNSAFE checks nothing, so zero, surrogates and values beyond Unicode are first
    // replaced by U+FFFD.
    if (codePoint <= 0 || codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint)) {
        codePoint = 0xFFFD;
    }
    std::array<uint8_t, U8_MAX_LENGTH> bytes{};
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes.data(), length, codePoint);
    text.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
}

// A CSS string or name without its quotes, with its escapes ("\27 ", "\'") decoded.
std::string unescapedCSSText(std::string_view text) {
    text = NQString::trim(text);
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    std::string unescaped;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // A backslash with nothing after it is kept as a plain character.
        if (text[index] != '\\' || index + 1 == text.size()) {
            unescaped += text[index];
            continue;
        }
        std::size_t digits = 0;
        UChar32 codePoint = 0;
        // Six digits at most, as in CSS, which also keeps the value within 0xFFFFFF and so free of
        // overflow.
        while (digits < 6 && index + 1 + digits < text.size() &&
               NQHexDigitValue(text[index + 1 + digits]) >= 0) {
            codePoint = codePoint * 16 + NQHexDigitValue(text[index + 1 + digits]);
            ++digits;
        }
        // Without hex digits the escape stands for the next character itself.
        if (digits == 0) {
            unescaped += text[++index];
            continue;
        }
        index += digits;
        // One white-space character after the digits belongs to the escape: "\41 B" reads 0x41,
        // drops the space and gives "AB".
        if (index + 1 < text.size() &&
            (text[index + 1] == ' ' || text[index + 1] == '\t' || text[index + 1] == '\n')) {
            ++index;
        }
        appendCodePoint(unescaped, codePoint);
    }
    return unescaped;
}

// Reads a positive length of at most 1000, the limit applying before an em is multiplied. The unit
// must already be in lower case; px, pt and a bare number count alike, and other units give none.
std::optional<double> cssLength(std::string_view text, double emSize) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || !(number > 0) || number > 1000) {
        return std::nullopt;
    }
    // The "e" of "em" has no exponent digits after it, so the number ends before it: "1.5em"
    // leaves "em" and gives 18 for an em of 12.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (unit == "px" || unit == "pt" || unit.empty()) {
        return number;
    }
    if (unit == "em") {
        return number * emSize;
    }
    return std::nullopt;
}

// The declarations of a "style" attribute applied to the style.
void applyDeclarations(std::string_view declarations, HTMLStyle& style) {
    // Applied in order, so a later declaration overrides an earlier one. Splitting outside quotes
    // keeps a ';' in a quoted font name from ending the declaration.
    for (std::string_view declaration : splitOutsideQuotes(declarations, ';')) {
        const auto colon = declaration.find(':');
        // Also passes over the empty part that follows a final ';'.
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string property = asciiLowercase(NQString::trim(declaration.substr(0, colon)));
        const std::string_view value = NQString::trim(declaration.substr(colon + 1));
        // Keywords are compared in lower case, while colours and family names are taken from the
        // value as written.
        const std::string keyword = asciiLowercase(value);
        if (property == "color") {
            if (auto color = NQColor::colorFromValue(NQValue::string(value))) {
                style.color = color;
            }
        } else if (property == "font-size") {
            // An unreadable length leaves the size as it was.
            if (auto size = cssLength(keyword, style.size)) {
                style.size = *size;
            }
        } else if (property == "font-family") {
            // Only the first family of the list is used; the fallbacks after it are dropped.
            std::string family = unescapedCSSText(splitOutsideQuotes(value, ',').front());
            if (!family.empty()) {
                style.family = std::move(family);
            }
        } else if (property == "font-weight") {
            int weight = 0;
            const auto [end, error] =
                std::from_chars(keyword.data(), keyword.data() + keyword.size(), weight);
            // The whole value must be a number: "600" gives bold and "500" clears it, while "600x"
            // matches neither branch and changes nothing.
            if (error == std::errc() && end == keyword.data() + keyword.size()) {
                style.bold = weight >= 600;
            } else if (keyword == "bold" || keyword == "bolder" || keyword == "normal" ||
                       keyword == "lighter") {
                style.bold = keyword == "bold" || keyword == "bolder";
            }
        } else if (property == "font-style") {
            style.italic = keyword == "italic" || keyword == "oblique";
        } else if (property == "text-decoration" || property == "text-decoration-line") {
            // Searched for rather than compared, since the value may name several lines, as in
            // "underline line-through". A value without it clears an inherited strike-through.
            style.strikethrough = keyword.find("line-through") != std::string::npos;
        } else if (property == "text-align") {
            static constexpr std::array<std::pair<std::string_view, NQTextAlignment>, 4> alignments{{
                {"left", NQTextAlignment::Left},
                {"center", NQTextAlignment::Center},
                {"right", NQTextAlignment::Right},
                {"justify", NQTextAlignment::Justified},
            }};
            for (const auto& [word, alignment] : alignments) {
                // Another word matches no row and leaves the inherited alignment.
                if (keyword == word) {
                    style.alignment = alignment;
                }
            }
        }
    }
}

// Builds the text from the document's nodes, collapsing white space as a
// browser does. The line break that ends a block is written only when more
// text follows it.
class HTMLTextBuilder {
public:
    void text(std::string_view text, const HTMLStyle& style) {
        std::string collapsed;
        for (const char c : text) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
                // The first white space of a node is judged by what was written before it, so "a "
                // followed by a node " b" gives "a b" with one space.
                collapsed += c;
            } else if (!(collapsed.empty() ? atLineStartOrSpace() : collapsed.back() == ' ')) {
                collapsed += ' ';
            }
        }
        // Leaves before the flush, so white space between blocks does not write the pending line
        // break.
        if (collapsed.empty()) {
            return;
        }
        flushLineBreak();
        _result.appendString(collapsed, style.attributes());
    }

    void lineBreak(const HTMLStyle& style) {
        // The pending break comes first: "br" after a paragraph with text gives two line breaks,
        // one for the block's end and one of its own.
        flushLineBreak();
        _result.appendString("\n", style.attributes());
    }

    // Starts a line before what follows unless one has just started.
    void blockBoundary(const HTMLStyle& style) {
        // Boundaries that meet, such as a closing "div" followed by an opening "p", share one
        // break, which keeps the first boundary's attributes. Nothing is set at the start of the
        // text.
        if (!_pendingLineBreak && !_result.empty() && _result.string().back() != '\n') {
            _pendingLineBreak = style.attributes();
        }
    }

    // A break still pending is dropped, so a final block leaves no empty line behind it.
    NQAttributedString finished() && { return std::move(_result); }

private:
    bool atLineStartOrSpace() const {
        // A pending break counts as a line start although it is not in the text yet; otherwise the
        // next block could begin with a space.
        return _pendingLineBreak || _result.empty() || _result.string().back() == '\n' ||
               _result.string().back() == ' ';
    }

    void flushLineBreak() {
        if (_pendingLineBreak) {
            _result.appendString("\n", *_pendingLineBreak);
            _pendingLineBreak.reset();
        }
    }

    NQAttributedString _result;
    // Set while a line break waits to be written; holds the attributes that break will have.
    std::optional<NQTextAttributes> _pendingLineBreak;
};

// Frees the nodes with the document, so the node pointers of the walk are valid only while the
// document lives.
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct ContextDeleter {
    void operator()(htmlParserCtxt* context) const { htmlFreeParserCtxt(context); }
};

// Looks only at the root's direct children. Without a "body" the root itself is walked; without a
// root the result is null.
xmlNode* bodyOf(xmlNode* root) {
    for (xmlNode* child = root ? root->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && textOf(child->name) == "body") {
            return child;
        }
    }
    return root;
}

} // namespace

NQResult<NQAttributedString> NQAttributedString::attributedStringWithHTMLData(std::string_view html) {
    // Tested before parsing, which also keeps the later cast of the size to int in range.
    if (html.size() > maximumHTMLSize) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "The HTML text is larger than " + std::to_string(maximumHTMLSize) + " bytes."));
    }
    std::unique_ptr<htmlParserCtxt, ContextDeleter> context(htmlNewParserCtxt());
    if (!context) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("The HTML reader could not start."));
    }
    // No network, no messages on the standard error; the HTML parser loads
    // no external subset or entities of its own.
    constexpr int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_COMPACT;
    std::unique_ptr<xmlDoc, DocumentDeleter> document(htmlCtxtReadMemory(
        context.get(), html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options));
    if (!document) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("The HTML text could not be read."));
    }

    struct Step {
        xmlNode* node;
        // The style inherited from the parent or, on a closing step, the element's own.
        HTMLStyle style;
        std::size_t depth;
        bool closing; // the end of a block element
    };
    HTMLTextBuilder builder;
    xmlNode* body = bodyOf(xmlDocGetRootElement(document.get()));
    std::vector<Step> steps;
    // A document without a root gives an empty text, not an error.
    if (body) {
        steps.push_back({body, HTMLStyle(), 0, false});
    }
    // Pending steps live in the vector rather than on the call stack, so nesting uses no
    // recursion.
    while (!steps.empty()) {
        Step step = std::move(steps.back());
        steps.pop_back();
        if (step.closing) {
            builder.blockBoundary(step.style);
            continue;
        }
        if (step.node->type == XML_TEXT_NODE || step.node->type == XML_CDATA_SECTION_NODE) {
            builder.text(textOf(step.node->content), step.style);
            continue;
        }
        if (step.node->type != XML_ELEMENT_NODE) {
            continue;
        }
        // The body has depth 0, so an element at depth 128 still passes and one at 129 fails the
        // whole reading.
        if (step.depth > maximumHTMLDepth) {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
                "The HTML text nests elements deeper than " + std::to_string(maximumHTMLDepth) + " levels."));
        }
        const HTMLElementRule* rule = ruleOfElement(asciiLowercase(textOf(step.node->name)));
        // The children are never pushed, so the whole subtree is left out.
        if (rule && rule->skipped) {
            continue;
        }
        if (rule && rule->lineBreak) {
            builder.lineBreak(step.style);
            continue;
        }
        // Changed as a copy, so the element's style reaches its children but not its siblings.
        HTMLStyle style = step.style;
        if (rule) {
            // A rule can only switch these on; the "style" attribute, applied afterwards, can
            // switch them off again.
            style.bold = style.bold || rule->bold;
            style.italic = style.italic || rule->italic;
            style.strikethrough = style.strikethrough || rule->strikethrough;
            style.size *= rule->sizeFactor;
        }
        // xmlGetProp returns a copy the caller must free. applyDeclarations works on a view of it,
        // so it is freed only afterwards.
        if (xmlChar* declarations = xmlGetProp(step.node, reinterpret_cast<const xmlChar*>("style"))) {
            applyDeclarations(textOf(declarations), style);
            xmlFree(declarations);
        }
        const bool block = rule && rule->block;
        if (block) {
            builder.blockBoundary(style);
            // Pushed before the children and therefore popped after all of them, when the block's
            // content has been written.
            steps.push_back({step.node, style, step.depth, true});
        }
        std::vector<xmlNode*> children;
        for (xmlNode* child = step.node->children; child; child = child->next) {
            children.push_back(child);
        }
        // Pushed in reverse so that the first child is on top and the text keeps document order.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            steps.push_back({*child, style, step.depth + 1, false});
        }
    }
    return std::move(builder).finished();
}
