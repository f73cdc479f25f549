#pragma once

// A key extractor that takes a member of a member of the record, e.g. the id
// of a record's access id. Usable with Boost multi-index like its own
// member<> extractor.
template<class Class, typename Other, Other Class::*PtrToOther, typename Type,
         Type Other::*PtrToMember>
struct class_member_from_other
{
    using result_type = Type;

    const Type &operator()(const Class &record) const { return (record.*PtrToOther).*PtrToMember; }
    Type &operator()(Class &record) const { return (record.*PtrToOther).*PtrToMember; }
};
