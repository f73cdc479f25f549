#include "csta/api/resultfamily.h"

#include "csta/messages/cstageneralresponse.h"

CstaFlatResult cstaMapResult(CstaResultFamily family, int result, const CSTAGeneralResponse *response)
{
    switch (family) {
    case CstaResultFamily::Accepted:
        if (result == 1)
            return {0, CSTA_NO_ERROR};
        return {1, CSTA_UNKNOWN_ERROR};
    case CstaResultFamily::Answered:
        if (result == 0)
            return {1, CSTA_TIME_OUT};
        if (result == 1) {
            // An answer taken without a structure to read cannot be called
            // valid; operations of this family refuse a null structure first.
            if (response && response->isValid)
                return {0, CSTA_NO_ERROR};
            return {1, CSTA_INVALID_PACKET};
        }
        return {1, CSTA_UNKNOWN_ERROR};
    case CstaResultFamily::Done:
        if (result == 0)
            return {1, CSTA_TIME_OUT};
        if (result == 1)
            return {0, CSTA_NO_ERROR};
        return {1, CSTA_UNKNOWN_ERROR};
    case CstaResultFamily::Unconditional:
        return {0, CSTA_NO_ERROR};
    }
    return {1, CSTA_UNKNOWN_ERROR};
}
