// One JSON document kept in one file of the writable folder.
//
// The file is loaded when the model is made (and created holding {} when it
// is missing); from then on the document in memory is the truth, and save()
// writes all of it back. With encryption on, the file holds the compact JSON
// text in the letter form of KVEncryption and nothing else.
//
// save() replaces the file atomically (a temporary file in the same folder,
// flushed, then renamed over it): a crash or kill during a save leaves the
// old content or the new one, never a truncated file, so what the player
// owns cannot be lost to an unlucky moment; the temporary file such a kill
// leaves behind is removed at the next load. A file that does not hold a
// JSON object is logged as "invalida data" and read as an empty object.
#pragma once

#include "engine/core/Ref.h"

#include <rapidjson/document.h>

#include <string>

namespace plinkzar {

class KVFileModel : public engine::Ref {
public:
    /// Stores the name, leaves encryption off and loads the file.
    explicit KVFileModel(const std::string& fileName);
    ~KVFileModel() override;

    /// Loads the file into the document (creating the file when missing).
    virtual void preload();
    virtual std::string getFileName() const;
    /// The writable folder followed directly by the file name.
    virtual std::string getFilePath() const;

    /// Writes the whole document to the file. A failed write leaves the old
    /// file and the document in memory as they were; the result says which.
    bool save();

    rapidjson::Document::AllocatorType& getAllocator() { return document_.GetAllocator(); }
    const rapidjson::Document& getDocument() const { return document_; }
    bool isEncrypted() const { return encrypted_; }

    /// The file content for a plain JSON text: the letter form when
    /// encrypted, else the text itself.
    std::string encodeFileText(const std::string& json) const;
    /// The compact JSON text of the document, as save() writes it (before
    /// enciphering).
    std::string toJsonText() const;

protected:
    /// For subclasses: sets the encryption flag and does not load, so the
    /// subclass can run its own preload() once it is fully built.
    KVFileModel(const std::string& fileName, bool encrypted);

    rapidjson::Document& document() { return document_; }

private:
    std::string fileName_;
    rapidjson::Document document_;
    bool encrypted_ = false;
};

} // namespace plinkzar
