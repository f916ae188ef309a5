#pragma once

#include "NQFoundation/ui/NQLayoutDimension.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAlignment.h"

#include <memory>
#include <vector>

class NQLayoutElementCell;

// A row of a table as the host reads it.
class NQLayoutElementRow : public virtual NQLayoutElementWithAlignment {
public:
    // Empty when the row has no cells.
    virtual std::vector<std::shared_ptr<NQLayoutElementCell>> layoutElementRowCells() const = 0;
    virtual _nqLayoutDimension layoutElementRowHeight() const = 0;
};
