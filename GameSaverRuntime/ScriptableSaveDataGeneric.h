#pragma once

#include <optional>
#include <utility>

#include "GameSaverRuntime/ScriptableSaveDataBase.h"
#include "engine/core/FieldVisitor.h"

namespace Quillfen::GameSaver {

// An editing-environment store holding one object of type T; after a deletion it holds none.
template <class T>
class ScriptableSaveDataGeneric : public ScriptableSaveDataBase {
public:
    ScriptableSaveDataGeneric() = default;
    explicit ScriptableSaveDataGeneric(T saveObject) : _saveObject(std::move(saveObject)) {}

    // The object held, or nullptr.
    const T* SaveObject() const { return _saveObject ? &*_saveObject : nullptr; }

    void Fields(Engine::FieldVisitor& v) {
        if (!_saveObject) _saveObject.emplace();
        v("_saveObject", *_saveObject);
    }

private:
    template <class, class>
    friend class GameSaverGeneric;

    void SaveObject(const T* value) {
        if (value)
            _saveObject = *value;
        else
            _saveObject.reset();
    }

    std::optional<T> _saveObject;
};

}  // namespace Quillfen::GameSaver
