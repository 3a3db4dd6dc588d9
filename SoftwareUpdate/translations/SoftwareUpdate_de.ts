<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DownloadView</name>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>Installieren und neu starten</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::DownloadView</name>
    <message>
        <source>Checking for update...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Update wird heruntergeladen...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>Download progress</comment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Extracting...</source>
        <translation>Wird entpackt...</translation>
    </message>
    <message>
        <source>Ready to Install</source>
        <translation>Bereit zur Installation</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Wird installiert...</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::InstallerController</name>
    <message>
        <source>Please download and install it manually from our site or contact us via %1.</source>
        <translation>Bitte laden Sie sie manuell von unserer Website herunter und installieren Sie sie, oder kontaktieren Sie uns über %1.</translation>
    </message>
    <message>
        <source>Can&apos;t automatically update application!</source>
        <translation>Die Anwendung kann nicht automatisch aktualisiert werden!</translation>
    </message>
    <message>
        <source>View Site</source>
        <translation>Website öffnen</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::Manager</name>
    <message>
        <source>Ready to update to version %1</source>
        <translation>Bereit für das Update auf Version %1</translation>
    </message>
    <message>
        <source>Restart the application to install the update.</source>
        <translation>Starten Sie die Anwendung neu, um das Update zu installieren.</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Jetzt neu starten</translation>
    </message>
    <message>
        <source>Updates in progress</source>
        <translation>Updates werden installiert</translation>
    </message>
    <message>
        <source>Software updates are currently being installed. It may take several minutes.</source>
        <translation>Software-Updates werden gerade installiert. Das kann einige Minuten dauern.</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::ManagerController</name>
    <message>
        <source>You&apos;re up-to-date!</source>
        <translation>Sie sind auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>%1 %2 is currently the newest version available.</source>
        <translation>%1 %2 ist derzeit die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>Please download and install it manually from our site or contact us via %1.</source>
        <translation>Bitte laden Sie sie manuell von unserer Website herunter und installieren Sie sie, oder kontaktieren Sie uns über %1.</translation>
    </message>
    <message>
        <source>Can&apos;t automatically update application!</source>
        <translation>Die Anwendung kann nicht automatisch aktualisiert werden!</translation>
    </message>
    <message>
        <source>View Site</source>
        <translation>Website öffnen</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::UpdateView</name>
    <message>
        <source>A new version of %1 is available!</source>
        <translation>Eine neue Version von %1 ist verfügbar!</translation>
    </message>
    <message>
        <source>%1 %2 is now available—you have %3. Would you like to download it now?</source>
        <translation>%1 %2 ist jetzt verfügbar – Sie haben %3. Möchten Sie die neue Version jetzt herunterladen?</translation>
    </message>
    <message>
        <source>Download Update</source>
        <translation>Update herunterladen</translation>
    </message>
    <message>
        <source>Requires Ubuntu %1 or another compatible Linux</source>
        <translation>Erfordert Ubuntu %1 oder ein anderes kompatibles Linux</translation>
    </message>
</context>
<context>
    <name>UpdateView</name>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>Versionshinweise:</translation>
    </message>
    <message>
        <source>Automatically download and install updates in the future</source>
        <translation>Updates künftig automatisch herunterladen und installieren</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Diese Version überspringen</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Update installieren</translation>
    </message>
</context>
</TS>
