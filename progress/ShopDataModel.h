// The shop's persistent facts in the enciphered file "qorvex00": which ball
// skins the player owns ("puritems", in the order bought) and which skins
// were marked as seen ("purisnotnew"). Two more arrays, "itemskills" and
// "itemmodes", are kept and written back unchanged.
//
// Loading completes a file that lacks any of the four arrays (added at the
// end of the object, in a fixed order) and saves it once. A file whose
// members have the wrong shape (a member that is not an array, an "itemmodes"
// entry that is not an object of integer "mode_id", "locks" and "seenunlock")
// is treated like one that does not decode: "invalida data", the file kept
// aside and the previous version read in its place (see KVFileModel). Only
// integral JSON numbers count as ids; 2003.0 is not 2003.
#pragma once

#include "progress/KVFileModel.h"

#include <string>
#include <vector>

namespace plinkzar {

class ShopDataModel : public KVFileModel {
public:
    /// Turns encryption on and loads (or creates) the file.
    explicit ShopDataModel(const std::string& fileName);

    void preload() override;
    /// hasValidShape.
    bool isUsableDocument(const rapidjson::Value& root) const override;

    bool isPurchased(int item) const;
    /// Appends item to the owned skins and saves; nothing when already owned.
    void purchase(int item);
    bool is_not_new(int item) const;
    /// Appends item to the seen skins and saves; nothing when already there.
    void set_as_not_new(int item);
    /// The owned ids in the order bought.
    std::vector<int> get_items() const;

    static constexpr const char* kPurchased = "puritems";
    static constexpr const char* kNotNew = "purisnotnew";
    static constexpr const char* kSkills = "itemskills";
    static constexpr const char* kModes = "itemmodes";

    /// False when root is not an object or one of its members has the wrong
    /// shape (see above), which the load treats like a file that does not
    /// decode. Exposed so that tools judge a file the way the game does.
    static bool hasValidShape(const rapidjson::Value& root);

private:
    bool contains(const char* member, int item) const;
    /// Appends item to the array member unless it is there; true if added.
    bool append(const char* member, int item);
};

} // namespace plinkzar
