<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>自动下载新的应用更新</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>发送反馈</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>语言将在应用程序重新启动后更改。</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>请退出并重新打开应用程序。</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>立即退出</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>保存到</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>安装测试版</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>测试版可能不如正式版稳定，但可以在新功能正式发布之前抢先使用。</translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>请报告错误和其他问题，您的反馈有助于改进应用程序。</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>有损压缩比无损压缩更能减小文件大小，但可能会降低图像质量。</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>%1 质量</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>启用有损压缩</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>确定要退出吗？</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>部分压缩尚未完成。</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>压缩图像</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>粘贴图像</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>控制面板</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>没有与搜索匹配的项目</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>点击“压缩”或将图像文件拖放到此处，压缩将立即开始。</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>压缩</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>无法打开文件夹</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>无法打开网页</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>此计算机上没有可打开它的程序。您可以自行打开：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>MediaItem</name>
    <message>
        <source>Are you sure that you want to permanently remove this file?</source>
        <translation>确定要永久删除此文件吗？</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>此操作无法撤销。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>显示对比</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>在访达中显示</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>在文件夹中显示</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>更多</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>与原图对比</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>显示结果</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>显示原图</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>压缩图像</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>删除文件</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>全部移除</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>确定要从列表中移除所有项目吗？</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>您也可以永久删除文件。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>删除文件</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>压缩图像</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>全部移除</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>在工具栏的“优化”中选择“自动”时，将应用这些设置。</translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>您可以选择下面的预设之一，或手动更改设置。</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>仅支持有损压缩</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>适合窗口</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>原图</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>拆分视图</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>滑块视图</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>并排视图</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>缩放比例</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>退出全屏模式</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>全屏模式</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>启用代理</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>与输入相同</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>自动</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>无损</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>即将推出</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>抱歉，目前尚不支持 %1，但我们将来会添加。</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>自动优化</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>代理类型</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>支持的输入格式：%1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>支持的输出格式：%1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>无法访问输入文件</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>无法访问输出文件</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>不支持将图像转换为 PDF</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>不支持将 PDF 转换为图像</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>不支持的输入格式</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>无法访问输出文件夹。请检查首选项</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>无法压缩到所选大小</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>该格式不支持无损压缩</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>该格式不支持按文件大小压缩</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>文件太大，无法压缩</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>节省了 %n% 的空间</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>正在压缩</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>结果欠佳。请尝试其他压缩设置</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>压缩</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>格式</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>优化</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>大小</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>轻度</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>中度</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>高度</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>手动</translation>
    </message>
</context>
</TS>
