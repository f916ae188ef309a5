#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/model/NQModelObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQWorkWithActions;
class NQWorkWithData;
class NQWorkWithLevel;
class NQWorkWithModel;
class NQWorkWithParameters;
class NQWorkWithRules;

// What every panel has, the list and detail panels of a level and the
// sections of a detail alike: a caption, the name of its main data
// provider, its data providers, parameters, layouts, actions and rules.
// Built once, read-only afterwards, except that a panel without events may
// be given an empty list of them. The layouts are held as the archivable
// object their reader builds.
class NQWorkWithPanelBase : public NQObject, public NQCoding, public NQModelObject {
public:
    NQ_OBJECT_CLASS(NQWorkWithPanelBase)

    using DataProviders = std::vector<std::shared_ptr<NQWorkWithData>>;

    struct Fields {
        // As the metadata gives it: translated when read.
        std::optional<std::string> caption;
        std::optional<std::string> dataProviderName;
        DataProviders data;
        std::shared_ptr<NQWorkWithParameters> parameters;
        std::shared_ptr<NQObject> layoutsManager;
        std::shared_ptr<NQWorkWithActions> actions;
        std::shared_ptr<NQWorkWithRules> rules;
    };

    // The empty object that an archive fills.
    NQWorkWithPanelBase() = default;
    // Call adoptChildren() on the shared object, as the subclasses' make() do.
    explicit NQWorkWithPanelBase(Fields fields);

    // The caption in the current language, translated afresh on every read; none when none is stored.
    std::optional<std::string> caption() const;
    // The caption as stored, untranslated.
    const std::optional<std::string>& storedCaption() const { return _caption; }
    const std::optional<std::string>& dataProviderName() const { return _dataProviderName; }
    const DataProviders& data() const { return _data; }
    const std::shared_ptr<NQWorkWithParameters>& parameters() const { return _parameters; }
    const std::shared_ptr<NQObject>& layoutsManager() const { return _layoutsManager; }
    const std::shared_ptr<NQWorkWithActions>& actions() const { return _actions; }
    const std::shared_ptr<NQWorkWithRules>& rules() const { return _rules; }

    // Gives a panel without events an empty list of them; a panel with events keeps its own.
    // Not to be called while another thread reads the panel.
    void createEmptyActionsIfNeeded();

    // The owners of the panel; every kind of panel answers its own (a plain panel raises).
    virtual std::shared_ptr<NQWorkWithModel> workWithModel() const;
    virtual std::shared_ptr<NQWorkWithLevel> workWithLevel() const;

    // The model of the panel's work-with object, else the fallback model.
    std::shared_ptr<NQModel> nqModel() const override;

    std::string description() const override;

    // "caption.nq" (untranslated), "dpName.nq", "data.nq" (required),
    // "parameters.nq", "layoutsManager.nq", "actions.nq", "rules.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // Makes this panel the parent of its data providers, then of its parameters.
    void adoptChildren();

private:
    std::optional<std::string> _caption;
    std::optional<std::string> _dataProviderName;
    DataProviders _data;
    std::shared_ptr<NQWorkWithParameters> _parameters;
    std::shared_ptr<NQObject> _layoutsManager;
    std::shared_ptr<NQWorkWithActions> _actions;
    std::shared_ptr<NQWorkWithRules> _rules;
};
