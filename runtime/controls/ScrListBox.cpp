/*
 * Builds the class descriptions of the two bound boxes, each adding a Controller property to what
 * its notifying base has; their behaviour comes from the template they share.
 */
#include "runtime/controls/ScrListBox.h"

#include "classlib/core/ClassBuilder.h"

TClass TScrListBox::StaticClass()
{
    // Built on the first call and kept, so later calls return the same description.
    // IsControllerStored decides whether Controller is stored.
    static const TClass meta = TClassBuilder<TScrListBox, TNotifyListBox>("TScrListBox")
                                   .Property("Controller", &TScrListBox::Controller, &TScrListBox::SetController)
                                   .StoredIf(&TScrListBox::IsControllerStored)
                                   .Build();
    return meta;
}

TClass TScrComboBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrComboBox, TNotifyComboBox>("TScrComboBox")
                                   .Property("Controller", &TScrComboBox::Controller, &TScrComboBox::SetController)
                                   .StoredIf(&TScrComboBox::IsControllerStored)
                                   .Build();
    return meta;
}
