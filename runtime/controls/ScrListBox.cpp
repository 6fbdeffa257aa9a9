#include "runtime/controls/ScrListBox.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Exceptions.h"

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
                                   .Property("Style", &TScrComboBox::Style, &TScrComboBox::SetStyle)
                                   .Default(csDropDownList)
                                   .Build();
    return meta;
}

void TScrComboBox::SetStyle(TComboBoxStyle value)
{
    if (value != csDropDownList)
        throw EPropertyError("TScrComboBox.Style of " + Name() +
                             " can only be csDropDownList: a bound combo box takes a chosen entry, not a typed text");
    TNotifyComboBox::SetStyle(value);
}
