#pragma once

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQRegistry.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NQModelObject;

// Objects of one kind by lower-cased name.
template <typename T> using NQKBTable = std::unordered_map<std::string, std::shared_ptr<T>>;
// Objects of any kind by lower-cased name, by object-type identifier.
using NQKBObjectModelsById = std::unordered_map<std::string, NQKBTable<NQObject>>;

// One knowledge-base table, whatever the class of its objects: what the
// container and the load do with every table alike.
class NQKBObjectsTableBase {
public:
    virtual ~NQKBObjectsTableBase() = default;

    // Tells tables of different classes apart (see NQKBObjectsTable::classTag).
    virtual const void* tableClassTag() const = 0;
    virtual std::unique_ptr<NQKBObjectsTableBase> copy() const = 0;
    virtual std::shared_ptr<NQObject> objectForName(std::string_view lowercaseName) const = 0;
    // Adds the objects of the table's class under their names; others are left out.
    virtual void insertObjects(const NQKBTable<NQObject>& objects) = 0;
    // Moves the objects of `other` (a table of the same class) in under the
    // names this table does not have yet: the first object of a name wins.
    virtual void addNewObjects(NQKBObjectsTableBase&& other) = 0;
    virtual void adopt(const std::shared_ptr<NQModelObject>& parent) const = 0;
    virtual void encode(NQKeyedArchiver& coder, std::string_view key) const = 0;
    // False when the key holds no dictionary of objects of the table's class.
    virtual bool decode(NQKeyedUnarchiver& coder, std::string_view key) = 0;
};

// The table of one class. Its virtual members need the class complete, so a
// table is made only where the class is known: by the kind's registration
// (NQKBObjectsTables::registerKind) and by the readers that fill it; anyone
// else reads it through a typed accessor with the class merely declared.
template <typename T> class NQKBObjectsTable final : public NQKBObjectsTableBase {
public:
    static const void* classTag() {
        static const char tag = 0;
        return &tag;
    }

    const void* tableClassTag() const override { return classTag(); }
    std::unique_ptr<NQKBObjectsTableBase> copy() const override {
        return std::make_unique<NQKBObjectsTable>(*this);
    }
    std::shared_ptr<NQObject> objectForName(std::string_view lowercaseName) const override {
        auto found = objects.find(std::string(lowercaseName));
        return found == objects.end() ? nullptr : found->second;
    }
    void insertObjects(const NQKBTable<NQObject>& source) override {
        for (const auto& [name, object] : source) {
            if (auto typed = std::dynamic_pointer_cast<T>(object)) {
                objects.insert_or_assign(name, std::move(typed));
            }
        }
    }
    void addNewObjects(NQKBObjectsTableBase&& other) override {
        for (auto& [name, object] : static_cast<NQKBObjectsTable&>(other).objects) {
            objects.try_emplace(name, std::move(object));
        }
    }
    void adopt(const std::shared_ptr<NQModelObject>& parent) const override {
        for (const auto& entry : objects) {
            entry.second->assignParentModelObject(parent);
        }
    }
    void encode(NQKeyedArchiver& coder, std::string_view key) const override {
        coder.encodeObjectDictionary(objects, key);
    }
    bool decode(NQKeyedUnarchiver& coder, std::string_view key) override {
        auto decoded = coder.decodeObjectDictionary<T>(key);
        if (!decoded) {
            return false;
        }
        objects = std::move(*decoded);
        return true;
    }

    NQKBTable<T> objects;
};

// The knowledge-base tables of one application, by object-type identifier:
// one for every registered kind. A subsystem registers the tables of its
// kinds at library initialisation (the identifier, the class and the archive
// key); the load fills them and the container keeps and archives them.
class NQKBObjectsTables {
public:
    struct Kind {
        std::string archiveKey;
        std::function<std::unique_ptr<NQKBObjectsTableBase>()> makeTable;
    };
    using Kinds = NQRegistry<Kind>;

    static Kinds& kinds();
    // Registers the table of class T under the identifier, archived under the key.
    template <typename T> static void registerKind(std::string identifier, std::string archiveKey) {
        kinds().add(std::move(identifier),
                    Kind{std::move(archiveKey), [] { return std::make_unique<NQKBObjectsTable<T>>(); }});
    }

    // An empty table for every registered kind.
    NQKBObjectsTables();
    // Each registered kind's table keeps the objects of its class listed under its identifier.
    NQKBObjectsTables(const NQKBObjectModelsById& objectModelsById);
    NQKBObjectsTables(std::initializer_list<NQKBObjectModelsById::value_type> objectModelsById)
        : NQKBObjectsTables(NQKBObjectModelsById(objectModelsById)) {}
    // No table of its own: it answers the tables of `underlying` (which
    // outlives it and is only read through it) until a table of the same
    // identifier is filled in it. What one reader fills beside others, to be
    // added to the underlying tables later (addNewObjects).
    static NQKBObjectsTables readingThrough(const NQKBObjectsTables& underlying);
    NQKBObjectsTables(const NQKBObjectsTables& other);
    NQKBObjectsTables& operator=(const NQKBObjectsTables& other);
    NQKBObjectsTables(NQKBObjectsTables&&) noexcept = default;
    NQKBObjectsTables& operator=(NQKBObjectsTables&&) noexcept = default;
    ~NQKBObjectsTables();

    // The table of that identifier; an empty one when the identifier has no
    // table of class T (none registered, or one of another class).
    template <typename T> const NQKBTable<T>& table(std::string_view identifier) const {
        static const NQKBTable<T> none;
        const NQKBObjectsTableBase* found = tableForIdentifier(identifier);
        if (!found || found->tableClassTag() != NQKBObjectsTable<T>::classTag()) {
            return none;
        }
        return static_cast<const NQKBObjectsTable<T>*>(found)->objects;
    }
    // The table to fill; one of class T is made for an identifier that has
    // none (not archived unless its kind is registered).
    template <typename T> NQKBTable<T>& mutableTable(std::string_view identifier) {
        Slot& slot = _tables[std::string(identifier)];
        if (!slot.table || slot.table->tableClassTag() != NQKBObjectsTable<T>::classTag()) {
            slot.table = std::make_unique<NQKBObjectsTable<T>>();
        }
        return static_cast<NQKBObjectsTable<T>*>(slot.table.get())->objects;
    }

    const NQKBObjectsTableBase* tableForIdentifier(std::string_view identifier) const;
    // Moves the objects of the tables of `other` in, as filling each of its
    // tables here would: the first object of a name wins; a table of
    // another class than the one here takes its place.
    void addNewObjects(NQKBObjectsTables&& other);
    std::shared_ptr<NQObject> objectForName(std::string_view identifier,
                                            std::string_view lowercaseName) const;

    void adopt(const std::shared_ptr<NQModelObject>& parent) const;
    // Every table whose kind has an archive key, under that key.
    void encode(NQKeyedArchiver& coder) const;
    // The tables of the registered kinds, each required; false when one is missing or of the wrong class.
    bool decode(NQKeyedUnarchiver& coder);

private:
    struct Slot {
        std::string archiveKey;
        std::unique_ptr<NQKBObjectsTableBase> table;
    };
    explicit NQKBObjectsTables(const NQKBObjectsTables* underlying) : _underlying(underlying) {}

    std::map<std::string, Slot, std::less<>> _tables;
    const NQKBObjectsTables* _underlying = nullptr;
};
