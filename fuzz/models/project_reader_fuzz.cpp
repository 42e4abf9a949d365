// Feeds arbitrary bytes to the project and page readers. Reading may refuse a
// document with an AppException; anything else (a crash, another exception,
// a sanitizer report) is a fault. Whatever reads must also write, copy and
// read back.

#include "common/app_exception.h"
#include "compiler/processor/processor.h"
#include "models/project/project_documents.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace brevane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto json = parseJson(text, 256);
    if (!json)
        return 0;
    try {
        auto page = Screen::fromJson(*json);
        const Json written = page->toJson();
        Screen::fromJson(written)->toJson();
        page->clone(0, "Copy", nullptr)->toJson();
    } catch (const AppException &) {
    }
    try {
        auto project = VykProject::fromJson(*json);
        const Json written = project->toJson();
        VykProject::fromJson(written)->toJson();
        project->clone()->toJson();
        project->addApp("Second", "First", project->screenIds);
        project->toJson();
    } catch (const AppException &) {
    }
    try {
        auto project = ProjectDocuments::fromBundle(*json).read();
        const auto docs = ProjectDocuments::of(*project);
        ProjectDocuments::of(*docs.read());
        ProjectDocuments::of(*project->clone());
        project->analyzeProject();
        ProjectDocuments::of(*project->sanitizeProject());
    } catch (const AppException &) {
    }
    // Page scopes register under their names; forget them between inputs.
    Processor::processorMap().clear();
    Processor::funProcessorMap().clear();
    return 0;
}
