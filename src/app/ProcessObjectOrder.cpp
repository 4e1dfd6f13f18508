#include "app/ProcessObjectOrder.h"

#include "app/QPXApp.h"
#include "model/Memory.h"
#include "model/OtapMemory.h"
#include "platform/ProcessObjects.h"
#include "ui/Common.h"
#include "ui/Language.h"
#include "ui/Message.h"

void CreateProcessObjects(ProcessObjects& objects) {
    objects.Create<CLanguage>();
    objects.Create<CCommon>();
    objects.Create<CMemory>();
    objects.Create<CMessage>();
    objects.Create<COtapMemory>();
    objects.Create<CQPXApp>();
}
