#pragma once

// Something that holds edits not yet saved (a preferences page, a greeting
// editor, the synchroniser of a model's data).
class DataCacheBasicObject
{
public:
    virtual ~DataCacheBasicObject() = default;

    virtual bool isDataChanged() const = 0;
    virtual void saveData() = 0;
    // Discards the edits.
    virtual void restoreData() = 0;
    virtual void resetData() = 0;
};
