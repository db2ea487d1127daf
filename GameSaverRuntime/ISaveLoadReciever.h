#pragma once

// A save or profile record that wants to prepare itself before it is written and settle itself after
// it has been read (derived values, format upgrades).
class ISaveLoadReciever {
public:
    virtual ~ISaveLoadReciever() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};
