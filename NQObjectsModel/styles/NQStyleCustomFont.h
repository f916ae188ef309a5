#pragma once

#include "NQFoundation/core/NQObject.h"

#include <string>

// A custom font a style object declares: its display name and the name of
// its file on the server (in the metadata folder) and in the model's fonts folder.
class NQStyleCustomFont : public NQObject {
public:
    NQ_OBJECT_CLASS(NQStyleCustomFont)

    NQStyleCustomFont(std::string name, std::string fileName)
        : _name(std::move(name)), _fileName(std::move(fileName)) {}

    const std::string& name() const { return _name; }
    const std::string& fileName() const { return _fileName; }

private:
    std::string _name;
    std::string _fileName;
};
