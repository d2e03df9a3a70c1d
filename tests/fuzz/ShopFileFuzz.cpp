// The shop data file "qorvex00" and its previous version: whatever the
// bytes, the load ends with a document of the shop's shape, every damaged
// file is kept aside (never deleted), and a purchase made afterwards is
// still there at the next load. The bytes are tried as the file, as the
// previous version of a missing file, and as the file beside a good
// previous version.
#include "FuzzCheck.h"

#include "engine/files/FileUtils.h"
#include "progress/KVEncryption.h"
#include "progress/ShopDataModel.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

using namespace plinkzar;

namespace {

constexpr const char* kFile = "qorvex00";

engine::RefPtr<ShopDataModel> load() {
    auto* model = new ShopDataModel(kFile);
    engine::RefPtr<ShopDataModel> held(model);
    model->release();
    return held;
}

bool readsWell(const std::string& content) {
    rapidjson::Document document;
    return KVFileModel::parseFileText(content, true, document) &&
           ShopDataModel::hasValidShape(document);
}

void tryScenario(const std::string* file, const std::string* previous) {
    if (file) {
        fuzz::ScratchFolder::write(kFile, *file);
    }
    if (previous) {
        fuzz::ScratchFolder::write(std::string(kFile) + ".prev", *previous);
    }
    int damaged = file && !readsWell(*file) ? 1 : 0;
    // The previous version is read only when the file does not read well.
    if (previous && (!file || damaged) && !readsWell(*previous)) {
        ++damaged;
    }
    {
        auto model = load();
        const rapidjson::Document& doc = model->getDocument();
        fuzz::check(ShopDataModel::hasValidShape(doc), "the document has the shop's shape");
        for (const char* member : {ShopDataModel::kPurchased, ShopDataModel::kNotNew,
                                   ShopDataModel::kSkills, ShopDataModel::kModes}) {
            fuzz::check(doc.HasMember(member) && doc[member].IsArray(), "the four arrays exist");
        }
        fuzz::check(fuzz::ScratchFolder::count(".damaged-") == damaged,
                    "every damaged file is kept aside, and only those");
        model->purchase(2001);
        model->set_as_not_new(2001);
    }
    auto again = load();
    fuzz::check(again->isPurchased(2001) && again->is_not_new(2001),
                "a purchase made after any load is kept");
    fuzz::ScratchFolder::clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static const std::string good = KVEncryption::encryptString(
        R"({"puritems":[2000,2008],"purisnotnew":[2000],"itemskills":[],"itemmodes":[]})");
    tryScenario(&bytes, nullptr);
    tryScenario(nullptr, &bytes);
    tryScenario(&bytes, &good);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::FileUtils::getInstance().setWritablePath(fuzz::ScratchFolder::path());
    return 0;
}
