#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/application/NQInterfaceOrientation.h"
#include "NQObjectsModel/panels/NQLayoutElement.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQApplicationSettings;
class NQWorkWithLayoutModelLoadContext;

namespace nqtest {

// The elements a kind holds that are neither a container's children nor a
// cell's content (a group's table, a tab control's pages...), by class name:
// the kinds of that sort add their row here.
using LayoutSubElements =
    std::function<std::vector<std::shared_ptr<NQLayoutElement>>(const NQLayoutElement&)>;
const std::map<std::string, LayoutSubElements, std::less<>>& layoutSubElements();

// One line per element of the tree, in pre-order, indented by depth: the
// class name, the id counted from the root's ("+3"), the control name when
// the metadata gave one, and what the element's interfaces say of its place:
// alignment "align h/v", expandable bounds "bounds b/d/l", "grow" for an
// element that grows with its content, and a cell's
// "rect x,y,w,h x%,y%,w%,h%" and "span n".
std::vector<std::string> layoutTreeRows(const std::shared_ptr<NQLayoutElement>& root);

// Application settings of the metadata version (none: no version), default
// orientation and valid platform names.
std::shared_ptr<NQApplicationSettings>
layoutSettings(std::optional<std::string> version,
               NQInterfaceOrientation orientation = NQInterfaceOrientation::Any,
               std::vector<std::string> platformNames = {});
// A load context with those settings and no data elements, events or action looks.
std::shared_ptr<NQWorkWithLayoutModelLoadContext>
layoutContext(std::optional<std::string> version = "16.0.0");

// The text of a failed read, empty for a success.
template <typename T> std::string layoutFailure(const NQResult<T>& result) {
    return result ? std::string()
                  : result.error().developerDescription().value_or(result.error().localizedDescription());
}

} // namespace nqtest
