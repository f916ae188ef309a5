#pragma once

#include "NQObjectsModel/model/NQModelManagerDelegate.h"

#include <functional>
#include <memory>
#include <string>

class NQModel;

// The delegate of one benchmarked load: keeps the model or the failure;
// `onLoaded`, when given, runs the moment the model arrives.
class NQBenchmarkLoadOutcome : public NQModelManagerDelegate {
public:
    explicit NQBenchmarkLoadOutcome(std::function<void()> onLoaded = {}) : _onLoaded(std::move(onLoaded)) {}

    void modelManagerDidLoadModel(NQModelManager&, const std::shared_ptr<NQModel>& loaded) override {
        if (_onLoaded) {
            _onLoaded();
        }
        model = loaded;
        done = true;
    }
    void modelManagerDidFailLoadingApplicationWithError(NQModelManager&,
                                                        const std::shared_ptr<NQApplication>&,
                                                        const NQError& error) override {
        failure = error.localizedDescription();
        done = true;
    }

    bool done = false;
    std::shared_ptr<NQModel> model;
    std::string failure;

private:
    std::function<void()> _onLoaded;
};
