#include "models/model_classes.h"

#include "common/app_exception.h"
#include "common/logger.h"
#include "compiler/classes/vyk_model_class.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"

#include <map>

namespace brevane {

namespace {

// Which stored rows of a class became records, so that writing keeps the
// others where they were.
struct RowMarks {
    std::weak_ptr<VykClass> owner;
    std::vector<bool> madeRecord;
    size_t recordCount = 0;
};

std::map<const VykModelClass *, RowMarks> &rowMarks()
{
    static std::map<const VykModelClass *, RowMarks> marks;
    for (auto it = marks.begin(); it != marks.end();)
        it = it->second.owner.expired() ? marks.erase(it) : std::next(it);
    return marks;
}

size_t fieldCount(const VykModelClass &model)
{
    return model.vykVariables.size();
}

bool fitsFields(const Json &row, const VykModelClass &model)
{
    const Json &list = jsonMember(row, "var_list");
    return list.is_array() && list.size() == fieldCount(model);
}

} // namespace

ModelClassList readModelClasses(const Json &list, const std::string &document)
{
    ModelClassList out;
    if (!list.is_array())
        return out;
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            out.push_back(VykModelClass::fromJson(list[i]));
        } catch (const AppException &error) {
            throw AppException(document + ": \"models\" entry " + std::to_string(i) + ": " + error.what());
        }
    }
    return out;
}

void createModelRecords(VykModelClass &model, Processor &scope)
{
    if (!model.records.empty() || !model.values || !model.values->is_array())
        return;
    RowMarks marks;
    marks.owner = model.weak_from_this();
    for (const Json &row : *model.values) {
        bool made = false;
        if (fitsFields(row, model)) {
            std::vector<vyk::Value> values;
            for (const Json &v : row.at("var_list"))
                values.push_back(vyk::valueFromJson(v));
            try {
                vyk::Value record = model.createInstance(&scope, std::move(values));
                if (record.isInstance()) {
                    model.records.push_back(record.shared<VykInstance>());
                    made = true;
                }
            } catch (const VykProcessError &error) {
                debugPrint("Model " + model.name + ": a stored record was kept as stored: " + error.message());
            }
        }
        marks.madeRecord.push_back(made);
    }
    marks.recordCount = model.records.size();
    rowMarks()[&model] = std::move(marks);
}

Json modelClassJson(const VykModelClass &model)
{
    Json out = model.toJson();
    if (!model.values || !model.values->is_array()) {
        // Nothing was stored under "values" and nothing was added.
        if (model.records.empty())
            out.erase("values");
        return out;
    }
    const Json written = out["values"];
    auto &marks = rowMarks();
    auto found = marks.find(&model);
    Json rows = Json::array();
    const Json &stored = *model.values;
    if (found != marks.end() && found->second.recordCount == model.records.size() &&
        found->second.madeRecord.size() == stored.size()) {
        // The records in the places of the rows they came from.
        size_t next = 0;
        for (size_t i = 0; i < stored.size(); ++i)
            rows.push_back(found->second.madeRecord[i] && next < written.size() ? written[next++] : stored[i]);
    } else {
        // The records changed: theirs first, then the rows that never
        // became records.
        rows = written;
        const bool knowMarks = found != marks.end() && found->second.madeRecord.size() == stored.size();
        for (size_t i = 0; i < stored.size(); ++i) {
            const bool made = knowMarks ? found->second.madeRecord[i] : fitsFields(stored[i], model);
            if (!made)
                rows.push_back(stored[i]);
        }
    }
    out["values"] = std::move(rows);
    return out;
}

Json modelClassesJson(const ModelClassList &models)
{
    Json out = Json::array();
    for (const auto &model : models)
        if (model)
            out.push_back(modelClassJson(*model));
    return out;
}

std::vector<ModelClassFile> modelClassFiles(VykProject &project)
{
    std::vector<ModelClassFile> files;
    const std::string imports = PackageAnalyzer::getPackages(project, nullptr, std::nullopt);
    for (const auto &model : project.models) {
        if (!model || model->name.empty())
            continue;
        files.push_back({"lib/data/models/" + model->fileName() + ".dart", model->implCode(imports)});
    }
    return files;
}

} // namespace brevane
