#include "calls/dial/callpages.h"

#include "calls/dial/dialpage.h"
#include "calls/dial/keypadpage.h"
#include "calls/tabs/calltabpage.h"
#include "ui/pages/page/pagefactory.h"

void registerCallPages()
{
    PageFactory::registerPageClass(QStringLiteral("DialPage"), [] { return new DialPage; });
    PageFactory::registerPageClass(QStringLiteral("KeypadPage"), [] { return new KeypadPage; });
    registerCallTabPages();
}
