#include "NQFoundation/core/NQValueDocumentBuilder.h"

NQValueDocumentBuilder::NQValueDocumentBuilder() = default;
NQValueDocumentBuilder::~NQValueDocumentBuilder() = default;

void NQValueDocumentBuilder::push(NQValue value) {
    _values.push_back(std::move(value));
}

void NQValueDocumentBuilder::null() {
    push(NQValue::null());
}

void NQValueDocumentBuilder::boolean(bool value) {
    push(NQValue::boolean(value));
}

void NQValueDocumentBuilder::integer(int64_t value) {
    push(NQValue::integer(value));
}

void NQValueDocumentBuilder::unsignedInteger(uint64_t value) {
    push(NQValue::unsignedInteger(value));
}

void NQValueDocumentBuilder::real(double value) {
    push(NQValue::real(value));
}

void NQValueDocumentBuilder::string(std::string_view text) {
    push(NQValue::string(text));
}

void NQValueDocumentBuilder::startArray() {
    _frames.push_back({false, _values.size(), _keys.size()});
}

void NQValueDocumentBuilder::endArray() {
    Frame frame = _frames.back();
    _frames.pop_back();
    std::vector<NQValue> items(std::make_move_iterator(_values.begin() + frame.firstValue),
                               std::make_move_iterator(_values.end()));
    _values.resize(frame.firstValue);
    push(NQValue::array(std::move(items)));
}

void NQValueDocumentBuilder::startDictionary() {
    _frames.push_back({true, _values.size(), _keys.size()});
}

void NQValueDocumentBuilder::key(std::string_view text) {
    _keys.emplace_back(text);
}

void NQValueDocumentBuilder::endDictionary() {
    Frame frame = _frames.back();
    _frames.pop_back();
    std::vector<std::pair<std::string, NQValue>> members;
    members.reserve(_keys.size() - frame.firstKey);
    for (std::size_t i = 0; i < _keys.size() - frame.firstKey; ++i) {
        members.emplace_back(std::move(_keys[frame.firstKey + i]), std::move(_values[frame.firstValue + i]));
    }
    _keys.resize(frame.firstKey);
    _values.resize(frame.firstValue);
    push(NQValue::dictionary(std::move(members)));
}

NQValue NQValueDocumentBuilder::finish() {
    if (!_frames.empty() || _values.size() != 1) {
        return {};
    }
    NQValue root = std::move(_values.back());
    _values.clear();
    return root;
}
