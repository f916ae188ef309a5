/*
 * Keeps one table per object-type identifier and forwards lookup, adoption and archiving to each.
 * The set of tables comes from the registered kinds, read when an instance is constructed. An
 * instance may instead start without tables and answer from an underlying one, until its own are
 * moved over with addNewObjects.
 */
#include "NQObjectsModel/model/NQKBObjectsTables.h"

NQKBObjectsTables::Kinds& NQKBObjectsTables::kinds() {
    // A local static is built on the first call, so registrations run during initialisation find
    // it ready in whatever order they come.
    static Kinds kinds;
    return kinds;
}

NQKBObjectsTables::NQKBObjectsTables() {
    // A kind registered later gets no table in this instance.
    for (auto& [identifier, kind] : kinds().entries()) {
        _tables.insert_or_assign(identifier, Slot{kind.archiveKey, kind.makeTable()});
    }
}

NQKBObjectsTables::NQKBObjectsTables(const NQKBObjectModelsById& objectModelsById) : NQKBObjectsTables() {
    for (auto& [identifier, slot] : _tables) {
        // The loop runs over the registered tables, so objects listed under an unregistered
        // identifier are ignored.
        if (auto objects = objectModelsById.find(identifier); objects != objectModelsById.end()) {
            slot.table->insertObjects(objects->second);
        }
    }
}

NQKBObjectsTables::NQKBObjectsTables(const NQKBObjectsTables& other) {
    *this = other;
}

NQKBObjectsTables& NQKBObjectsTables::operator=(const NQKBObjectsTables& other) {
    // Without this test, self-assignment would clear the tables it is about to copy.
    if (this != &other) {
        _underlying = other._underlying;
        _tables.clear();
        for (const auto& [identifier, slot] : other._tables) {
            // The table is new, but its entries are shared pointers to the same objects.
            _tables.emplace(identifier, Slot{slot.archiveKey, slot.table->copy()});
        }
    }
    return *this;
}

NQKBObjectsTables::~NQKBObjectsTables() = default;

NQKBObjectsTables NQKBObjectsTables::readingThrough(const NQKBObjectsTables& underlying) {
    // This constructor makes no empty tables; those of the default one would hide the underlying
    // tables.
    return NQKBObjectsTables(&underlying);
}

const NQKBObjectsTableBase* NQKBObjectsTables::tableForIdentifier(std::string_view identifier) const {
    if (auto found = _tables.find(identifier); found != _tables.end()) {
        return found->second.table.get();
    }
    return _underlying ? _underlying->tableForIdentifier(identifier) : nullptr;
}

void NQKBObjectsTables::addNewObjects(NQKBObjectsTables&& other) {
    // Readers beside the load look up these tables while it takes others
    // back: a table here is found, not made, unless it is new.
    for (auto& [identifier, slot] : other._tables) {
        auto into = _tables.find(identifier);
        if (into == _tables.end()) {
            // The new slot has an empty archive key, so encode passes over it.
            _tables[identifier].table = std::move(slot.table);
        } else if (into->second.table && into->second.table->tableClassTag() == slot.table->tableClassTag()) {
            // Equal tags make the cast inside this call valid. If "a" is here and the other table
            // has "a" and "b", this "a" stays and "b" is added.
            into->second.table->addNewObjects(std::move(*slot.table));
        } else {
            into->second.table = std::move(slot.table);
        }
    }
}

std::shared_ptr<NQObject> NQKBObjectsTables::objectForName(std::string_view identifier,
                                                           std::string_view lowercaseName) const {
    const NQKBObjectsTableBase* table = tableForIdentifier(identifier);
    return table ? table->objectForName(lowercaseName) : nullptr;
}

void NQKBObjectsTables::adopt(const std::shared_ptr<NQModelObject>& parent) const {
    // No entry may be a null pointer, since each is called through. insertObjects keeps to this: a
    // null object fails its cast and is skipped.
    for (const auto& entry : _tables) {
        entry.second.table->adopt(parent);
    }
}

void NQKBObjectsTables::encode(NQKeyedArchiver& coder) const {
    for (const auto& entry : _tables) {
        if (!entry.second.archiveKey.empty()) {
            entry.second.table->encode(coder, entry.second.archiveKey);
        }
    }
}

bool NQKBObjectsTables::decode(NQKeyedUnarchiver& coder) {
    // Decoding into a fresh instance leaves this one unchanged on failure; on success it also
    // loses any underlying tables.
    NQKBObjectsTables decoded;
    for (auto& entry : decoded._tables) {
        if (!entry.second.table->decode(coder, entry.second.archiveKey)) {
            return false;
        }
    }
    *this = std::move(decoded);
    return true;
}
