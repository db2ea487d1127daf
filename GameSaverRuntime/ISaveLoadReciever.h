#pragma once

#include <string>
#include <vector>

// A save or profile record that wants to prepare itself before it is written and settle itself after
// it has been read (derived values, format upgrades).
class ISaveLoadReciever {
public:
    virtual ~ISaveLoadReciever() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
    // Before OnAfterDeserialize, when stored values did not fit their fields (which kept their
    // constructor values): their paths, such as "spawnGrid.values[2]". A record that can tell a
    // better value from the rest of what it holds sets it here.
    virtual void OnUnreadFields(const std::vector<std::string>& paths) { (void)paths; }
};
