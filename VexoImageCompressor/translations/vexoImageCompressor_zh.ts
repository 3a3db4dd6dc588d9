<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaItem</name>
    <message>
        <source>Are you sure that you want to permanently remove this file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
