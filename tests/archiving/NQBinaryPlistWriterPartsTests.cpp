#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQBinaryPlistWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Ref = NQBinaryPlistWriter::Ref;

// A list written in parts, each part made ready and appended in order, is
// byte for byte the list written by one writer: steps of every length
// between objects, parts of several chunks, a UID placeholder set once its
// part is in, and parts written in the blocks of the parts before them.

namespace {

constexpr uint32_t placeholderValue = 77;

struct Shape {
    std::size_t parts = 0;
    std::size_t itemsPerPart = 0;
    // The part that holds data larger than a part's chunk, or none.
    std::size_t largePart = SIZE_MAX;
};

// One item: its own string, data that takes a one-byte step or a longer
// one, an integer and a table of them, which refers to `shared`, written
// before the list.
Ref addItem(NQBinaryPlistWriter& writer, std::size_t index, Ref shared) {
    const Ref text = writer.addString("item " + std::to_string(index));
    const Ref data = writer.addData(std::vector<uint8_t>(200 + index % 300, static_cast<uint8_t>(index)));
    const Ref number = writer.addInteger(1'000'000 + static_cast<int64_t>(index));
    const Ref items[] = {text, data, number, shared};
    const std::pair<Ref, Ref> members[] = {{text, writer.addArray(items)}};
    return writer.addDictionary(members);
}

void addLarge(NQBinaryPlistWriter& writer) {
    for (int block = 0; block < 3; ++block) {
        writer.addData(std::vector<uint8_t>(std::size_t(3) << 20, static_cast<uint8_t>(0xA0 + block)));
    }
}

// What the list's part `index` holds, as the writer refers to its objects.
std::vector<Ref> addPart(NQBinaryPlistWriter& writer, const Shape& shape, std::size_t index, Ref shared) {
    std::vector<Ref> refs;
    if (index == 0) {
        refs.push_back(writer.addUIDPlaceholder());
    }
    if (index == shape.largePart) {
        addLarge(writer);
    }
    for (std::size_t item = 0; item < shape.itemsPerPart; ++item) {
        refs.push_back(addItem(writer, index * shape.itemsPerPart + item, shared));
    }
    return refs;
}

// The list: "shared", the placeholder, then the parts' items.
std::vector<uint8_t> written(const Shape& shape, bool inParts) {
    NQBinaryPlistWriter writer;
    const Ref shared = writer.addString("shared");
    std::vector<Ref> items{shared};
    for (std::size_t index = 0; index < shape.parts; ++index) {
        if (!inParts) {
            const std::vector<Ref> refs = addPart(writer, shape, index, shared);
            items.insert(items.end(), refs.begin(), refs.end());
            continue;
        }
        NQBinaryPlistWriter part = writer.part();
        const std::vector<Ref> refs = addPart(part, shape, index, NQBinaryPlistWriter::outside(shared));
        part.endPart();
        const Ref base = static_cast<Ref>(writer.count());
        part.readyPart(base, {});
        writer.appendPart(std::move(part));
        for (const Ref ref : refs) {
            items.push_back(base + ref);
        }
    }
    writer.setUID(items[1], placeholderValue);
    return writer.write(writer.addArray(items));
}

} // namespace

TEST(NQBinaryPlistWriterParts, AListWrittenInPartsIsTheListWrittenWhole) {
    const Shape shapes[] = {
        {1, 1},
        {5, 40},
        {12, 300, 4},
        {12, 300, 7},
        {3, 2000, 0},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.parts) + " parts of " + std::to_string(shape.itemsPerPart));
        const std::vector<uint8_t> whole = written(shape, false);
        const std::vector<uint8_t> parts = written(shape, true);
        EXPECT_EQ(parts.size(), whole.size());
        EXPECT_TRUE(parts == whole);
        auto read = NQBinaryPlistReader::read(parts);
        ASSERT_TRUE(read.has_value()) << read.error().description();
        const auto items = read->items(read->top());
        ASSERT_EQ(items.size(), 2 + shape.parts * shape.itemsPerPart);
        EXPECT_EQ(read->uid(items[1]), placeholderValue);
        const std::string last = "item " + std::to_string(shape.parts * shape.itemsPerPart - 1);
        const auto found = read->find(items.back(), last);
        ASSERT_TRUE(found.has_value());
        const auto fields = read->items(*found);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(read->string(fields[0]), last);
        EXPECT_EQ(read->string(fields[3]), "shared");
    }
}
