#include "Application.h"
#include "StandIns.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    TApplication Application(argc, argv);
    Application.Initialize();
    InstallStandIns();
    Application.CreateForm(Form1);
    return Application.Run();
}
