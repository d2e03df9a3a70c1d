// One JSON document kept in one file of the writable folder.
//
// The file is loaded when the model is made (and created holding {} when it
// is missing); from then on the document in memory is the truth, and save()
// writes all of it back. With encryption on, the file holds the compact JSON
// text in the letter form of KVEncryption and nothing else.
//
// save() replaces the file atomically (a temporary file in the same folder,
// flushed, then renamed over it): a crash or kill during a save leaves the
// old content or the new one, never a truncated file; the temporary file
// such a kill leaves behind is removed at the next load.
//
// What the player owns must outlive damage done by others too (a copy cut
// short, a bad sector, a hand edit), so every save first keeps the version
// it replaces, one that read well, beside the file as "<name>.prev". A file
// that does not read well at load is logged as "invalida data", renamed
// aside as "<name>.damaged-<time>" (never deleted) with a line naming it,
// and the previous version takes its place when that one reads well. Only
// when neither reads well does the document start as an empty object. A
// write that fails (full disk, read-only folder) keeps the change in memory
// and logs one line per file.
#pragma once

#include "engine/core/Ref.h"

#include <rapidjson/document.h>

#include <string>

namespace plinkzar {

class KVFileModel : public engine::Ref {
public:
    /// Suffix of the previous good version kept beside the file.
    static constexpr const char* kPreviousSuffix = ".prev";

    /// Stores the name, leaves encryption off and loads the file.
    explicit KVFileModel(const std::string& fileName);
    ~KVFileModel() override;

    /// Loads the file into the document (creating the file when missing),
    /// recovering a damaged file from its previous version.
    virtual void preload();
    virtual std::string getFileName() const;
    /// The writable folder followed directly by the file name.
    virtual std::string getFilePath() const;
    /// Whether a parsed root is a document this model can use; the base
    /// takes any JSON object. A root that fails reads like a file that
    /// does not decode.
    virtual bool isUsableDocument(const rapidjson::Value& root) const;

    /// Writes the whole document to the file. A failed write leaves the old
    /// file and the document in memory as they were; the result says which.
    bool save();

    rapidjson::Document::AllocatorType& getAllocator() { return document_.GetAllocator(); }
    const rapidjson::Document& getDocument() const { return document_; }
    bool isEncrypted() const { return encrypted_; }
    /// getFilePath() + kPreviousSuffix.
    std::string getPreviousFilePath() const;

    /// The file content for a plain JSON text: the letter form when
    /// encrypted, else the text itself.
    std::string encodeFileText(const std::string& json) const;
    /// The compact JSON text of the document, as save() writes it (before
    /// enciphering).
    std::string toJsonText() const;
    /// Decodes (when encrypted) and parses a file's content into out; true
    /// when it holds one JSON object. Tools judge files with it as the game
    /// does.
    static bool parseFileText(const std::string& fileText, bool encrypted,
                              rapidjson::Document& out);
    /// parseFileText and isUsableDocument: whether this model reads the
    /// content well.
    bool readsWell(const std::string& fileText, rapidjson::Document& out) const;

protected:
    /// For subclasses: sets the encryption flag and does not load, so the
    /// subclass can run its own preload() once it is fully built.
    KVFileModel(const std::string& fileName, bool encrypted);

    rapidjson::Document& document() { return document_; }

private:
    /// Reads the previous version into the document when it reads well and
    /// puts it back in the file's place; true then.
    bool restoreFromPrevious(const std::string& path);
    /// Writes text to path; a failure is logged once per file.
    bool write(const std::string& text, const std::string& path);

    std::string fileName_;
    rapidjson::Document document_;
    bool encrypted_ = false;
    /// The file content as last read well or written: what the next save
    /// keeps as the previous version ("" when nothing read well).
    std::string lastGood_;
    /// What the previous-version file is known to hold.
    std::string previousOnDisk_;
    bool writeFailureLogged_ = false;
    bool previousFailureLogged_ = false;
};

} // namespace plinkzar
