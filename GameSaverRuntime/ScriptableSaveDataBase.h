#pragma once

namespace Quillfen::GameSaver {

// A data asset that stands in for the disk inside the editing environment: the saver keeps a save
// object or a profile in it, so a designer can start the game from a prepared state.
class ScriptableSaveDataBase {
public:
    virtual ~ScriptableSaveDataBase() = default;

    // Whether the saver changed the asset since the editor last stored it.
    bool dirty() const { return _dirty; }
    void ClearDirty() { _dirty = false; }

protected:
    ScriptableSaveDataBase() = default;

private:
    template <class, class>
    friend class GameSaverGeneric;

    // Only the editor keeps changed assets; anywhere else this does nothing.
    void SetDirty();

    bool _dirty = false;
};

}  // namespace Quillfen::GameSaver
