#include "app/ProcessObjectOrder.h"

#include "app/QPXApp.h"
#include "platform/ProcessObjects.h"
#include "ui/Common.h"
#include "ui/Language.h"
#include "ui/Message.h"

void CreateProcessObjects(ProcessObjects& objects) {
    objects.Create<CLanguage>();
    objects.Create<CCommon>();
    objects.Create<CMessage>();
    objects.Create<CQPXApp>();
}
