/*
 * Fills the view's table of found members, using one key set shared by all views.
 */
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"

#include "NQFoundation/utilities/NQMetadataKeys.h"

NQLayoutElementMetadata::NQLayoutElementMetadata(const NQValue& value) : _value(value) {
    static const NQMetadataKeys keySet(keys);
    keySet.findExactly(value, _members);
}
