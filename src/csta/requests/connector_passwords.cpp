// Password operations of the Connector: change (both forms), validation of a
// candidate and the PBX's rules. The documents carry passwords; the write
// queue logs them masked.

#include "csta/connector/connector.h"

#include "csta/messages/passwordrequests.h"
#include "csta/support/logger.h"

#include <boost/make_shared.hpp>

int Connector::ChangePasswordAsync(const std::string &oldPassword, const std::string &newPassword,
                                   AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    return processAsyncRequest(boost::make_shared<PasswordChangeRequest>(oldPassword, newPassword), callback);
}

int Connector::ChangePassword(const std::string &oldPassword, const std::string &newPassword,
                              ChangePasswordResponse *response)
{
    if (!response)
        return -1;
    PasswordChangeRequest request(oldPassword, newPassword);
    std::string answer;
    const int sent = sendAndWait(request.toXml(), &answer, "Error invoke id (wait change pwd call)");
    if (sent != 1)
        return sent;
    if (request.parse(answer)) {
        // valid and error keep the caller's values.
        const ChangePasswordResponse *own = request.changeResponse();
        response->success = own->success;
        response->result = own->result;
        response->reasonValue = own->reasonValue;
        return 1;
    }
    readErrorAnswer(answer, response, true);
    return 1;
}

int Connector::AsyncValidatePassword(const std::string &password, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<ValidatePasswordRequest>(password), callback);
}

int Connector::AsyncGetPasswordRequirements(AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetPasswordRequirementsRequest>(), callback);
}
