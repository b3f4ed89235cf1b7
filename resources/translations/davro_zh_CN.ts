<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TCommandListFrme</name>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>PRESET Button</source>
        <translation>预设按钮</translation>
    </message>
    <message>
        <source>ZERO</source>
        <translation>归零</translation>
    </message>
    <message>
        <source>HALF</source>
        <translation>半值</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>基准</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>运算</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>Delete all cell range</source>
        <translation>删除单元格范围内的全部值</translation>
    </message>
    <message>
        <source>Write position initialization</source>
        <translation>写入位置初始化</translation>
    </message>
    <message>
        <source>Create new file button</source>
        <translation>新建文件按钮</translation>
    </message>
</context>
<context>
    <name>TCommunicationBLE</name>
    <message>
        <source>BLE device number is not set. Please search with the BLE dev search button.</source>
        <translation>未设置BLE设备编号。请使用BLE设备搜索按钮进行搜索。</translation>
    </message>
    <message>
        <source>Bluetooth is disabled or the device is not powered on.</source>
        <translation>蓝牙已禁用或设备未通电。</translation>
    </message>
</context>
<context>
    <name>TCommunicationListFrme</name>
    <message>
        <source>Vernier Caliper</source>
        <translation>游标卡尺</translation>
    </message>
    <message>
        <source>Micrometer</source>
        <translation>千分尺</translation>
    </message>
    <message>
        <source>Three Points Micrometer</source>
        <translation>三点内径千分尺</translation>
    </message>
    <message>
        <source>Digital Indicator</source>
        <translation>数显指示表</translation>
    </message>
    <message>
        <source>Test Indicator</source>
        <translation>杠杆指示表</translation>
    </message>
    <message>
        <source>Digital Level</source>
        <translation>数显水平仪</translation>
    </message>
    <message>
        <source>Digital Angle Meter</source>
        <translation>数显角度仪</translation>
    </message>
    <message>
        <source>Batch Rec Form</source>
        <translation>批量记录形式</translation>
    </message>
    <message>
        <source>Batch Rec</source>
        <translation>批量记录</translation>
    </message>
    <message>
        <source>Timer Reset</source>
        <translation>计时器重置</translation>
    </message>
</context>
<context>
    <name>TExcelOutput</name>
    <message>
        <source>Deleted to the beginning of the cell range. Do you want to delete more?</source>
        <translation>已删除到单元格范围的开头。是否继续删除？</translation>
    </message>
    <message>
        <source>Deleted to the top of the cell. Cannot delete any more</source>
        <translation>已删除到单元格的开头。无法继续删除</translation>
    </message>
</context>
<context>
    <name>TMeasureNameDispFrme</name>
    <message>
        <source>Disconn</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
</context>
<context>
    <name>TMeasureOperationFrme</name>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
</context>
<context>
    <name>TMsgBoxDialog</name>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TPaste</name>
    <message>
        <source>Please set the application to record.</source>
        <translation>请设置要记录的应用程序。</translation>
    </message>
    <message>
        <source>Application Not Set</source>
        <translation>未设置应用程序</translation>
    </message>
    <message>
        <source>Keystroke output needs an X11 display (an X server or XWayland), and none is available. Nothing was typed.</source>
        <translation>键盘输出需要X11显示（X服务器或XWayland），但当前不可用。未输入任何内容。</translation>
    </message>
    <message>
        <source>Keystroke Output Not Possible</source>
        <translation>无法进行键盘输出</translation>
    </message>
</context>
<context>
    <name>TProductInfoList</name>
    <message>
        <source>verlowireless</source>
        <translation>verlowireless</translation>
    </message>
    <message>
        <source>Verlo caliper(RW sereis)</source>
        <translation>Verlo 卡尺（RW系列）</translation>
    </message>
    <message>
        <source>verlowired</source>
        <translation>verlowired</translation>
    </message>
    <message>
        <source>Verlo Caliper(C series wired)</source>
        <translation>Verlo 卡尺（C系列 有线）</translation>
    </message>
    <message>
        <source>Cハイトゲージ</source>
        <translation>Cハイトゲージ</translation>
    </message>
    <message>
        <source>Verlo Height gauge(C series wired)</source>
        <translation>Verlo 高度尺（C系列 有线）</translation>
    </message>
    <message>
        <source>HGT-75C</source>
        <translation>HGT-75C</translation>
    </message>
    <message>
        <source>Verlo Multi Height Gauge(N Series)</source>
        <translation>Verlo 多功能高度尺（N系列）</translation>
    </message>
    <message>
        <source>Verlocaliper</source>
        <translation>Verlocaliper</translation>
    </message>
    <message>
        <source>Verlo caliper(N series)</source>
        <translation>Verlo 卡尺（N系列）</translation>
    </message>
    <message>
        <source>LinkPodLPD-C01</source>
        <translation>LinkPodLPD-C01</translation>
    </message>
    <message>
        <source>Vexa Caliper(LinkPod)forWin7-8</source>
        <translation>Vexa 卡尺（LinkPod）适用于Win7-8</translation>
    </message>
    <message>
        <source>Vexa Caliper(LinkPod)forWin10</source>
        <translation>Vexa 卡尺（LinkPod）适用于Win10</translation>
    </message>
    <message>
        <source>53_caliper</source>
        <translation>53_caliper</translation>
    </message>
    <message>
        <source>Nordal Digital Caliper (RS-232C)</source>
        <translation>Nordal 数显卡尺（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_caliper</source>
        <translation>wireless_caliper</translation>
    </message>
    <message>
        <source>Nordal Digital Caliper (Wireless)</source>
        <translation>Nordal 数显卡尺（无线）</translation>
    </message>
    <message>
        <source>verlorwmicro</source>
        <translation>verlorwmicro</translation>
    </message>
    <message>
        <source>Verlo micrometer(RW series)</source>
        <translation>Verlo 千分尺（RW系列）</translation>
    </message>
    <message>
        <source>Verlomicro</source>
        <translation>Verlomicro</translation>
    </message>
    <message>
        <source>Verlo micrometer(N series)</source>
        <translation>Verlo 千分尺（N系列）</translation>
    </message>
    <message>
        <source>54_micrometer</source>
        <translation>54_micrometer</translation>
    </message>
    <message>
        <source>Nordal Digital Micrometer (RS-232C)</source>
        <translation>Nordal 数显千分尺（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_micrometer</source>
        <translation>wireless_micrometer</translation>
    </message>
    <message>
        <source>Nordal Digital Micrometer (Wireless)</source>
        <translation>Nordal 数显千分尺（无线）</translation>
    </message>
    <message>
        <source>verlothreemicro</source>
        <translation>verlothreemicro</translation>
    </message>
    <message>
        <source>Verlo three-point micrometer</source>
        <translation>Verlo 三点内径千分尺</translation>
    </message>
    <message>
        <source>KTI122RW</source>
        <translation>KTI122RW</translation>
    </message>
    <message>
        <source>KTI-xx2RW series</source>
        <translation>KTI-xx2RW系列</translation>
    </message>
    <message>
        <source>KTI121RH</source>
        <translation>KTI121RH</translation>
    </message>
    <message>
        <source>KTI-xx1RW seires</source>
        <translation>KTI-xx1RW系列</translation>
    </message>
    <message>
        <source>KTI-RH</source>
        <translation>KTI-RH</translation>
    </message>
    <message>
        <source>RH Series wired</source>
        <translation>RH系列 有线</translation>
    </message>
    <message>
        <source>KDM-2080RF_Wireless</source>
        <translation>KDM-2080RF_Wireless</translation>
    </message>
    <message>
        <source>KDM-2080RF（Wireless）</source>
        <translation>KDM-2080RF（无线）</translation>
    </message>
    <message>
        <source>KDM-2080RF_Wired</source>
        <translation>KDM-2080RF_Wired</translation>
    </message>
    <message>
        <source>KDM-2080RF（Wired）</source>
        <translation>KDM-2080RF（有线）</translation>
    </message>
    <message>
        <source>KPD-LCD</source>
        <translation>KPD-LCD</translation>
    </message>
    <message>
        <source>LCD Display for KPD</source>
        <translation>KPD专用LCD显示器</translation>
    </message>
    <message>
        <source>KTI-410A1</source>
        <translation>KTI-410A1</translation>
    </message>
    <message>
        <source>KTI-410 series</source>
        <translation>KTI-410系列</translation>
    </message>
    <message>
        <source>KTI-PRA1</source>
        <translation>KTI-PRA1</translation>
    </message>
    <message>
        <source>KTI-PRA2</source>
        <translation>KTI-PRA2</translation>
    </message>
    <message>
        <source>KTI-PRAN</source>
        <translation>KTI-PRAN</translation>
    </message>
    <message>
        <source>55_indicator</source>
        <translation>55_indicator</translation>
    </message>
    <message>
        <source>Nordal Digital Indicator (RS-232C)</source>
        <translation>Nordal 数显指示表（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_indicator</source>
        <translation>wireless_indicator</translation>
    </message>
    <message>
        <source>Nordal Digital Indicator (Wireless)</source>
        <translation>Nordal 数显指示表（无线）</translation>
    </message>
    <message>
        <source>KTT-520A1</source>
        <translation>KTT-520A1</translation>
    </message>
    <message>
        <source>KTT-520 series</source>
        <translation>KTT-520系列</translation>
    </message>
    <message>
        <source>KTT-RF_Wireless</source>
        <translation>KTT-RF_Wireless</translation>
    </message>
    <message>
        <source>KTT-RF Series(Wireless)</source>
        <translation>KTT-RF系列（无线）</translation>
    </message>
    <message>
        <source>KTT-RF</source>
        <translation>KTT-RF</translation>
    </message>
    <message>
        <source>KTT-RF Series(Wired)</source>
        <translation>KTT-RF系列（有线）</translation>
    </message>
    <message>
        <source>TL-QXY</source>
        <translation>TL-QXY</translation>
    </message>
    <message>
        <source>Tiltara TL-QXY Series</source>
        <translation>Tiltara TL-QXY系列</translation>
    </message>
    <message>
        <source>TL-Q4R</source>
        <translation>TL-Q4R</translation>
    </message>
    <message>
        <source>Tiltara TL-Q4R</source>
        <translation>Tiltara TL-Q4R</translation>
    </message>
    <message>
        <source>TL-Q3</source>
        <translation>TL-Q3</translation>
    </message>
    <message>
        <source>Tiltara TL-Q3</source>
        <translation>Tiltara TL-Q3</translation>
    </message>
    <message>
        <source>TL-Q2R</source>
        <translation>TL-Q2R</translation>
    </message>
    <message>
        <source>Tiltara TL-Q2R</source>
        <translation>Tiltara TL-Q2R</translation>
    </message>
    <message>
        <source>TL-c</source>
        <translation>TL-c</translation>
    </message>
    <message>
        <source>Tiltara TL-c Series</source>
        <translation>Tiltara TL-c系列</translation>
    </message>
    <message>
        <source>TL-cXY</source>
        <translation>TL-cXY</translation>
    </message>
    <message>
        <source>Tiltara TL-cXY</source>
        <translation>Tiltara TL-cXY</translation>
    </message>
    <message>
        <source>TL-nano</source>
        <translation>TL-nano</translation>
    </message>
    <message>
        <source>Tiltara TL-nano</source>
        <translation>Tiltara TL-nano</translation>
    </message>
    <message>
        <source>LinkPodLPD-L01</source>
        <translation>LinkPodLPD-L01</translation>
    </message>
    <message>
        <source>LinkPod LPD-L01</source>
        <translation>LinkPod LPD-L01</translation>
    </message>
    <message>
        <source>TL-V5</source>
        <translation>TL-V5</translation>
    </message>
    <message>
        <source>TL-V5(Transmitter・Indicator)</source>
        <translation>TL-V5（发射器·显示器）</translation>
    </message>
    <message>
        <source>AG-270 ABS表示赤色</source>
        <translation>AG-270 ABS表示赤色</translation>
    </message>
    <message>
        <source>Tiltara AG-270 ABS Display Red</source>
        <translation>Tiltara AG-270 ABS显示 红色</translation>
    </message>
    <message>
        <source>AG-270 ABS表示黄色</source>
        <translation>AG-270 ABS表示黄色</translation>
    </message>
    <message>
        <source>Tiltara AG-270 ABS Display Yellow</source>
        <translation>Tiltara AG-270 ABS显示 黄色</translation>
    </message>
    <message>
        <source>AG-45XY</source>
        <translation>AG-45XY</translation>
    </message>
    <message>
        <source>Tiltara AG-45XY</source>
        <translation>Tiltara AG-45XY</translation>
    </message>
    <message>
        <source>AG-15XY</source>
        <translation>AG-15XY</translation>
    </message>
    <message>
        <source>Tiltara AG-15 Series</source>
        <translation>Tiltara AG-15系列</translation>
    </message>
    <message>
        <source>AGRXY_Wireless</source>
        <translation>AGRXY_Wireless</translation>
    </message>
    <message>
        <source>Tiltara AG-**XY* Series（Wireless）</source>
        <translation>Tiltara AG-**XY*系列（无线）</translation>
    </message>
    <message>
        <source>AGRXY_Wired</source>
        <translation>AGRXY_Wired</translation>
    </message>
    <message>
        <source>Tiltara AG-**XY* Series（Wired）</source>
        <translation>Tiltara AG-**XY*系列（有线）</translation>
    </message>
    <message>
        <source>SB-270R</source>
        <translation>SB-270R</translation>
    </message>
    <message>
        <source>Slant Block SB-270R</source>
        <translation>倾斜块 SB-270R</translation>
    </message>
</context>
<context>
    <name>TUpdateOffer</name>
    <message>
        <source>Download aborted</source>
        <translation>下载已中止</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>下载失败</translation>
    </message>
</context>
<context>
    <name>davro::TAppSelectFrm</name>
    <message>
        <source>Application Selection Screen</source>
        <translation>应用程序选择画面</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>davro::TApplicationSettingsPage</name>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>ENGLISH</source>
        <translation>ENGLISH</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source>Configure basic application settings</source>
        <translation>配置应用程序的基本设置</translation>
    </message>
    <message>
        <source>Configuration Import</source>
        <translation>设置导入</translation>
    </message>
    <message>
        <source>Import application configuration file</source>
        <translation>导入应用程序配置文件</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Style Change</source>
        <translation>样式更改</translation>
    </message>
    <message>
        <source>Set application style</source>
        <translation>设置应用程序样式</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Set language</source>
        <translation>设置语言</translation>
    </message>
    <message>
        <source>Help Setting</source>
        <translation>帮助设置</translation>
    </message>
    <message>
        <source>Set whether to display the help screen</source>
        <translation>设置是否显示帮助画面</translation>
    </message>
    <message>
        <source>Displays the connection procedure.</source>
        <translation>显示连接步骤</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Set application version</source>
        <translation>设置应用程序版本</translation>
    </message>
    <message>
        <source>Automatic Update</source>
        <translation>自动更新</translation>
    </message>
    <message>
        <source>Update automatically</source>
        <translation>自动进行更新</translation>
    </message>
    <message>
        <source>Version Information</source>
        <translation>版本信息</translation>
    </message>
    <message>
        <source>Version：</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>Version Update</source>
        <translation>版本更新</translation>
    </message>
    <message>
        <source>Update application version</source>
        <translation>更新应用程序版本</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>初始化</translation>
    </message>
    <message>
        <source>Initialize application settings</source>
        <translation>初始化应用程序设置</translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>Set up the proxy server</source>
        <translation>设置代理服务器</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>davro::TBLESelectFrm</name>
    <message>
        <source>BLE Device Search</source>
        <translation>BLE设备搜索</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Search Start</source>
        <translation>开始搜索</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No Bluetooth adapter was found on this computer. Connect one and search again.</source>
        <translation>此计算机上未找到蓝牙适配器。请连接适配器后重新搜索。</translation>
    </message>
    <message>
        <source>The Bluetooth adapter is switched off. Switch it on (bluetoothctl power on) and search again.</source>
        <translation>蓝牙适配器已关闭。请将其打开（bluetoothctl power on）后重新搜索。</translation>
    </message>
</context>
<context>
    <name>davro::TConnectHelp</name>
    <message>
        <source>ConnectHelp</source>
        <translation>连接帮助</translation>
    </message>
    <message>
        <source>Connection method The help screen can be enabled / disabled in the help settings of the application settings.</source>
        <translation>连接方法 帮助画面可在应用程序设置的帮助设置中启用/禁用。</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>The PC needs a Bluetooth adapter that supports Bluetooth LE, switched on. Check it and switch it on with:</source>
        <translation>计算机需要一个支持蓝牙LE并已打开的蓝牙适配器。用以下命令检查并打开：</translation>
    </message>
    <message>
        <source>Do not pair the instrument with the PC: DAVRO finds it by its own search.</source>
        <translation>请勿将测量仪器与计算机配对：DAVRO会通过自己的搜索找到它。</translation>
    </message>
    <message>
        <source>Close the settings with OK and press Connect in the DAVRO window.</source>
        <translation>用“OK”关闭设置，然后在DAVRO窗口中按“连接”。</translation>
    </message>
    <message>
        <source>Press Disconnect in the DAVRO window to end the connection. Press Connect to connect again.</source>
        <translation>在DAVRO窗口中按“断开”结束连接。按“连接”重新连接。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Plug the wireless receiver (the ANT USB stick) into a USB port of the PC.</source>
        <translation>将无线接收器（ANT USB棒）插入计算机的USB端口。</translation>
    </message>
    <message>
        <source>On Linux the receiver needs no driver installation. DAVRO reaches it through the wireless access library for Linux (libMWL.so), which must lie beside the DAVRO program together with the ANT USB stick support it relies on.</source>
        <translation>在Linux上，接收器无需安装驱动程序。DAVRO通过Linux版无线访问库（libMWL.so）使用接收器，该库及其所需的ANT USB棒支持必须与DAVRO程序放在同一位置。</translation>
    </message>
    <message>
        <source>Your user must be allowed to open the USB stick. Check that the stick is listed; if DAVRO does not find it, ask your administrator for a udev rule that lets the logged-in user open it (TAG+=&quot;uaccess&quot;), then plug the stick in again:</source>
        <translation>您的用户必须有权打开USB棒。请确认USB棒出现在列表中；如果DAVRO找不到它，请向管理员申请一条允许已登录用户打开它的udev规则（TAG+=&quot;uaccess&quot;），然后重新插入USB棒：</translation>
    </message>
    <message>
        <source>Ready: the library is found and the stick is listed.</source>
        <translation>就绪：已找到库，且USB棒出现在列表中。</translation>
    </message>
    <message>
        <source>Not ready: DAVRO reports that the library was not found, or never reports an ANT instrument present.</source>
        <translation>未就绪：DAVRO报告找不到库，或始终未报告有ANT测量仪器存在。</translation>
    </message>
    <message>
        <source>Add the instrument on the Instrument page of the settings and choose its product.</source>
        <translation>在设置的“测量仪器”页面添加测量仪器并选择其产品。</translation>
    </message>
    <message>
        <source>DAVRO gives each new ANT instrument the next ANT device number by itself (1 gives 0001, 2 gives 0002). The same number must never be used by two instruments.</source>
        <translation>DAVRO会自动为每台新的ANT测量仪器分配下一个ANT设备号（1为0001，2为0002）。同一编号不得用于两台测量仪器。</translation>
    </message>
    <message>
        <source>Check the channel number in the column &quot;ANT Ch&quot;. It is 1 unless changed, and it must be the same in DAVRO and on the instrument.</source>
        <translation>检查“ANT Ch”列中的信道号。除非更改，否则为1，并且DAVRO和测量仪器上必须相同。</translation>
    </message>
    <message>
        <source>Open the menu of the caliper and switch data transfer on. The display then shows &quot;----&quot;.</source>
        <translation>打开游标卡尺的菜单并开启数据传输。显示屏随后显示“----”。</translation>
    </message>
    <message>
        <source>Press the send button until the radio mark on the display blinks.</source>
        <translation>按发送按钮，直到显示屏上的无线标记闪烁。</translation>
    </message>
    <message>
        <source>While the radio mark blinks fast, press Connect in the DAVRO window.</source>
        <translation>在无线标记快速闪烁期间，在DAVRO窗口中按“连接”。</translation>
    </message>
    <message>
        <source>When the connection is made, the icon of the instrument in the device list turns green.</source>
        <translation>连接成功后，设备列表中该测量仪器的图标变为绿色。</translation>
    </message>
    <message>
        <source>5-2.Real-time mode: with real-time mode on, DAVRO shows the values of the instrument continuously.</source>
        <translation>5-2.实时模式：开启实时模式后，DAVRO会连续显示测量仪器的数值。</translation>
    </message>
    <message>
        <source>5-3.Disconnect: press Disconnect in the DAVRO window.</source>
        <translation>5-3.断开：在DAVRO窗口中按“断开”。</translation>
    </message>
    <message>
        <source>5-4.Reconnect: make the radio mark blink again as in step 3, then press Connect.</source>
        <translation>5-4.重新连接：按第3步再次使无线标记闪烁，然后按“连接”。</translation>
    </message>
    <message>
        <source>Switch data transfer on with the PRESET button of the micrometer, as its manual describes.</source>
        <translation>按照千分尺说明书，用PRESET按钮开启数据传输。</translation>
    </message>
    <message>
        <source>Press the DATA button until the radio mark on the display blinks.</source>
        <translation>按DATA按钮，直到显示屏上的无线标记闪烁。</translation>
    </message>
    <message>
        <source>Switch data transfer on with the PRESET button of the indicator, as its manual describes.</source>
        <translation>按照指示表说明书，用PRESET按钮开启数据传输。</translation>
    </message>
    <message>
        <source>1.Ready</source>
        <translation>1.准备</translation>
    </message>
    <message>
        <source>2. Product selection / ANT DevNo / CH confirmation</source>
        <translation>2. 产品选择／ANT DevNo／CH确认</translation>
    </message>
    <message>
        <source>3.Measuring instrument settings</source>
        <translation>3.测量仪器设置</translation>
    </message>
    <message>
        <source>4.Connect</source>
        <translation>4.连接</translation>
    </message>
    <message>
        <source>5.Data transfer</source>
        <translation>5.数据传输</translation>
    </message>
    <message>
        <source>Do not pair the adapter box with the PC: DAVRO finds it by its own search.</source>
        <translation>请勿将适配器盒与计算机配对：DAVRO会通过自己的搜索找到它。</translation>
    </message>
    <message>
        <source>Connect the caliper to the adapter box and switch the box on. Then press &quot;BLE search&quot; on the Instrument page of the settings.</source>
        <translation>将游标卡尺连接到适配器盒并打开盒子电源。然后在设置的“测量仪器”页面按“BLE搜索”。</translation>
    </message>
    <message>
        <source>Other connections on Linux: the adapter box on its USB cable needs the udev rule that comes with DAVRO, installed once as /etc/udev/rules.d/60-davro-hid.rules; plug the box in again afterwards:</source>
        <translation>Linux上的其他连接方式：通过USB线连接的适配器盒需要DAVRO附带的udev规则，将其一次性安装为/etc/udev/rules.d/60-davro-hid.rules；之后重新插入盒子：</translation>
    </message>
    <message>
        <source>An adapter box that connects as a Bluetooth serial port is paired once, and a serial port is bound to it; /dev/rfcomm0 then gets a COM number like any serial port:</source>
        <translation>作为蓝牙串口连接的适配器盒需配对一次并绑定一个串口；之后/dev/rfcomm0会像其他串口一样获得COM编号：</translation>
    </message>
    <message>
        <source>Serial ports (cables, USB serial adapters and /dev/rfcomm*) belong to the group dialout. Add your user to it once and log in again:</source>
        <translation>串口（线缆、USB串口适配器和/dev/rfcomm*）属于dialout组。请将您的用户加入该组一次，然后重新登录：</translation>
    </message>
    <message>
        <source>In the window &quot;BLE Device Search&quot; press &quot;Search Start&quot;. For 10 seconds DAVRO lists the address of every adapter box it hears, in the form AA:BB:CC:DD:EE:FF.</source>
        <translation>在“BLE设备搜索”窗口中按“开始搜索”。DAVRO在10秒内以AA:BB:CC:DD:EE:FF的形式列出它收到的每个适配器盒的地址。</translation>
    </message>
    <message>
        <source>Choose the address of your box and press OK, or double-click it. The address is entered in the column &quot;BLE Device Address&quot;.</source>
        <translation>选择您的盒子的地址并按“OK”，或双击该地址。地址将填入“BLE设备地址”列。</translation>
    </message>
    <message>
        <source>Real-time mode of the box: with it on, the box sends the value of the caliper all the time; with it off, the box sends only when its switch is pressed.</source>
        <translation>盒子的实时模式：开启时盒子持续发送游标卡尺的数值；关闭时仅在按下盒子开关时发送。</translation>
    </message>
    <message>
        <source>The LED of the box changes its colour when the connection is made; the manual of the box lists what each colour means.</source>
        <translation>连接成功后盒子的LED会改变颜色；各颜色的含义请参阅盒子的说明书。</translation>
    </message>
    <message>
        <source>Press the switch on the box to send the value of the caliper.</source>
        <translation>按盒子上的开关发送游标卡尺的数值。</translation>
    </message>
    <message>
        <source>With real-time mode off, the box goes to sleep when it is not used. Press its switch to wake it before you connect again.</source>
        <translation>实时模式关闭时，盒子在不使用时会进入睡眠。重新连接前请按其开关将其唤醒。</translation>
    </message>
    <message>
        <source>Switch the instrument on. Then press &quot;BLE search&quot; on the Instrument page of the settings.</source>
        <translation>打开测量仪器电源。然后在设置的“测量仪器”页面按“BLE搜索”。</translation>
    </message>
    <message>
        <source>In the window &quot;BLE Device Search&quot; press &quot;Search Start&quot;. For 10 seconds DAVRO lists the address of every instrument it hears.</source>
        <translation>在“BLE设备搜索”窗口中按“开始搜索”。DAVRO在10秒内列出它收到的每台测量仪器的地址。</translation>
    </message>
    <message>
        <source>Choose the address of your instrument and press OK, or double-click it. The address is entered in the column &quot;BLE Device Address&quot;.</source>
        <translation>选择您的测量仪器的地址并按“OK”，或双击该地址。地址将填入“BLE设备地址”列。</translation>
    </message>
    <message>
        <source>Once connected, the instrument sends its values all the time.</source>
        <translation>连接后，测量仪器会持续发送数值。</translation>
    </message>
    <message>
        <source>The instrument switches itself off after a while without use (auto power-off). Switch it on again, then press Connect.</source>
        <translation>测量仪器在一段时间不使用后会自动关机（自动关机功能）。请重新开机，然后按“连接”。</translation>
    </message>
    <message>
        <source>In the advanced settings of the test indicator, choose the simple Bluetooth mode.</source>
        <translation>在杠杆指示表的高级设置中选择简易蓝牙模式。</translation>
    </message>
    <message>
        <source>Switch the test indicator on.</source>
        <translation>打开杠杆指示表电源。</translation>
    </message>
    <message>
        <source>Switch the Bluetooth of the test indicator on.</source>
        <translation>打开杠杆指示表的蓝牙。</translation>
    </message>
    <message>
        <source>Then press &quot;BLE search&quot; on the Instrument page of the settings.</source>
        <translation>然后在设置的“测量仪器”页面按“BLE搜索”。</translation>
    </message>
    <message>
        <source>Press the record button of the test indicator to send a value.</source>
        <translation>按杠杆指示表的记录按钮发送数值。</translation>
    </message>
    <message>
        <source>With real-time mode on, DAVRO shows the values of the test indicator continuously.</source>
        <translation>开启实时模式后，DAVRO会连续显示杠杆指示表的数值。</translation>
    </message>
    <message>
        <source>2.Search</source>
        <translation>2.搜索</translation>
    </message>
    <message>
        <source>3.Connect</source>
        <translation>3.连接</translation>
    </message>
    <message>
        <source>4.Disconnect</source>
        <translation>4.断开</translation>
    </message>
    <message>
        <source>1.Ready(1/2)</source>
        <translation>1.准备(1/2)</translation>
    </message>
    <message>
        <source>1.Ready(2/2)</source>
        <translation>1.准备(2/2)</translation>
    </message>
    <message>
        <source>5-1.Send</source>
        <translation>5-1.发送</translation>
    </message>
    <message>
        <source>Note.ANT communication cannot be performed even after waking up from sleep when the computer is put to sleep. Please close DAVRO once and start over again.</source>
        <translation>注意.计算机进入睡眠后，即使从睡眠中唤醒也无法进行ANT通信。请先关闭DAVRO，然后重新开始。</translation>
    </message>
    <message>
        <source>Press and hold the MENU key on the measuring instrument to return to the measured value display screen. Press the submit button to transfer the data.</source>
        <translation>长按测量仪器的MENU键返回测量值显示画面。按发送按钮传输数据。</translation>
    </message>
    <message>
        <source>Press and hold the MENU key on the measuring instrument to return to the measured value display screen. Press the H TOL button to transfer the data.</source>
        <translation>长按测量仪器的MENU键返回测量值显示画面。按H TOL按钮传输数据。</translation>
    </message>
    <message>
        <source>Press and hold the MENU key on the measuring instrument to return to the measured value display screen. Press the DATA button to transfer the data.</source>
        <translation>长按测量仪器的MENU键返回测量值显示画面。按DATA按钮传输数据。</translation>
    </message>
</context>
<context>
    <name>davro::TForm1</name>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>键盘</translation>
    </message>
    <message>
        <source>The settings file could not be read. It was kept as %1, and the program starts with the default settings.</source>
        <translation>无法读取设置文件。该文件已保存为%1，程序将以默认设置启动。</translation>
    </message>
    <message>
        <source>Settings File Error</source>
        <translation>设置文件错误</translation>
    </message>
    <message>
        <source>The settings file could not be read and could not be set aside. The program starts with the default settings and does not write over %1.</source>
        <translation>无法读取设置文件，也无法将其另存。程序将以默认设置启动，且不会覆盖%1。</translation>
    </message>
    <message>
        <source>HOLD</source>
        <translation>HOLD</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>PRESET</source>
        <translation>PRESET</translation>
    </message>
    <message>
        <source>ZERO</source>
        <translation>归零</translation>
    </message>
    <message>
        <source>HALF</source>
        <translation>半值</translation>
    </message>
    <message>
        <source>REFERENCE</source>
        <translation>REFERENCE</translation>
    </message>
    <message>
        <source>DIRECTION</source>
        <translation>DIRECTION</translation>
    </message>
    <message>
        <source>OPERATE</source>
        <translation>OPERATE</translation>
    </message>
    <message>
        <source>RESOLUTION</source>
        <translation>RESOLUTION</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>CLEAR</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>UNIT</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>RECORD</source>
        <translation>RECORD</translation>
    </message>
    <message>
        <source>ERASE</source>
        <translation>ERASE</translation>
    </message>
    <message>
        <source>ERASE FileError</source>
        <translation>ERASE FileError</translation>
    </message>
    <message>
        <source>Is it okay to delete all the values in the cell range of the measuring instrument?</source>
        <translation>确定要删除该测量仪器单元格范围内的全部值吗？</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>ALL ERASE</source>
        <translation>ALL ERASE</translation>
    </message>
    <message>
        <source>One Line ERASE</source>
        <translation>One Line ERASE</translation>
    </message>
    <message>
        <source>WRITE POS RESET</source>
        <translation>WRITE POS RESET</translation>
    </message>
    <message>
        <source>NOT AN EXCEL REC</source>
        <translation>NOT AN EXCEL REC</translation>
    </message>
    <message>
        <source>NEW FILE CREATE</source>
        <translation>NEW FILE CREATE</translation>
    </message>
    <message>
        <source>NOT AN CSV REC</source>
        <translation>NOT AN CSV REC</translation>
    </message>
    <message>
        <source>Please drag files one by one.</source>
        <translation>请逐个拖动文件。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Update application settings?</source>
        <translation>是否更新应用程序设置？</translation>
    </message>
    <message>
        <source>File Import</source>
        <translation>文件导入</translation>
    </message>
    <message>
        <source>File import failed</source>
        <translation>文件导入失败</translation>
    </message>
    <message>
        <source>File Import Error</source>
        <translation>文件导入错误</translation>
    </message>
    <message>
        <source>No data is coming from the measuring instrument. Check the communication status of the measuring instrument or set Output Method to SET button.</source>
        <translation>没有来自测量仪器的数据。请检查测量仪器的通信状态，或将输出方式设置为SET按钮。</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Connecting to measuring instrument. Are you sure you want to disconnect?</source>
        <translation>正在连接测量仪器。确定要断开连接吗？</translation>
    </message>
    <message>
        <source>Recording of all measuring instruments is completed to the end.
Press OK to disconnect all measuring instruments.
If you press Cancel, overwrite recording will start from the first cell.</source>
        <translation>所有测量仪器均已记录到最后。
按“OK”断开所有测量仪器。
按“取消”将从第一个单元格开始覆盖记录。</translation>
    </message>
    <message>
        <source>The sheet of device No.%1 was recorded to the end. The Excel sheet is changed.</source>
        <translation>测量仪器No.%1的工作表已记录到最后。将切换Excel工作表。</translation>
    </message>
</context>
<context>
    <name>davro::TForm_SoftUpdate</name>
    <message>
        <source>Downloading ...</source>
        <translation>正在下载 ...</translation>
    </message>
</context>
<context>
    <name>davro::TMeasureAG45XYValueFrme</name>
    <message>
        <source>Measurement Display</source>
        <translation>测量显示</translation>
    </message>
</context>
<context>
    <name>davro::TMeasureValueFrme</name>
    <message>
        <source>Measurement Display</source>
        <translation>测量显示</translation>
    </message>
</context>
<context>
    <name>davro::TMultipleFrm</name>
    <message>
        <source>Cell range settings</source>
        <translation>单元格范围设置</translation>
    </message>
    <message>
        <source>Start cell</source>
        <translation>起始单元格</translation>
    </message>
    <message>
        <source>End cell</source>
        <translation>结束单元格</translation>
    </message>
    <message>
        <source>ULS</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>基准值</translation>
    </message>
    <message>
        <source>LLS</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Cell range setting start</source>
        <translation>开始设置单元格范围</translation>
    </message>
    <message>
        <source>Get cell range</source>
        <translation>获取单元格范围</translation>
    </message>
    <message>
        <source>Add line</source>
        <translation>添加行</translation>
    </message>
    <message>
        <source>Del line</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No measurement device has been selected. Select the target to set.</source>
        <translation>未选择测量仪器。请选择要设置的对象。</translation>
    </message>
    <message>
        <source>range selection error</source>
        <translation>范围选择错误</translation>
    </message>
    <message>
        <source>Select the cell ranges in the spreadsheet program (several with the Ctrl key), save the workbook and close it. Then press &quot;Get cell range&quot;.</source>
        <translation>请在电子表格程序中选择单元格范围（按住Ctrl键可选择多个），保存并关闭工作簿。然后按“获取单元格范围”。</translation>
    </message>
    <message>
        <source>Excel file open failed.</source>
        <translation>无法打开Excel文件。</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>文件打开错误</translation>
    </message>
    <message>
        <source>The output file has not been set for the selected measuring instrument.</source>
        <translation>所选测量仪器尚未设置输出文件。</translation>
    </message>
    <message>
        <source>The workbook is still open in another program. Save it and close it there, then press &quot;Get cell range&quot; again: records cannot be written into a workbook that another program holds open.</source>
        <translation>工作簿仍在其他程序中打开。请在该程序中保存并关闭工作簿，然后再次按“获取单元格范围”：其他程序正在打开的工作簿无法写入记录。</translation>
    </message>
    <message>
        <source>Failed to get cell range.</source>
        <translation>获取单元格范围失败。</translation>
    </message>
</context>
<context>
    <name>davro::TNetworkFrm</name>
    <message>
        <source>Network settings</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>Proxy server</source>
        <translation>代理服务器</translation>
    </message>
    <message>
        <source>Do not use a proxy server</source>
        <translation>不使用代理服务器</translation>
    </message>
    <message>
        <source>Use the system proxy settings</source>
        <translation>使用系统代理设置</translation>
    </message>
    <message>
        <source>Use a proxy server</source>
        <translation>使用代理服务器</translation>
    </message>
    <message>
        <source>Address：</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Port：</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>Use credentials</source>
        <translation>使用身份验证</translation>
    </message>
    <message>
        <source>Account：</source>
        <translation>账户：</translation>
    </message>
    <message>
        <source>Password：</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>※The settings will be reflected by restarting DAVRO.</source>
        <translation>※设置将在重新启动DAVRO后生效。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&apos;Please enter the host name or IP address&apos;</source>
        <translation>&apos;请输入主机名或IP地址&apos;</translation>
    </message>
    <message>
        <source>Please enter a port number from 1 to 65535.</source>
        <translation>请输入1到65535之间的端口号。</translation>
    </message>
    <message>
        <source>Setting error</source>
        <translation>设置错误</translation>
    </message>
</context>
<context>
    <name>davro::TProductSelectFrm</name>
    <message>
        <source>Vernier Caliper</source>
        <translation>游标卡尺</translation>
    </message>
    <message>
        <source>Micrometer</source>
        <translation>千分尺</translation>
    </message>
    <message>
        <source>Three Points Micrometer</source>
        <translation>三点内径千分尺</translation>
    </message>
    <message>
        <source>Digital Indicator</source>
        <translation>数显指示表</translation>
    </message>
    <message>
        <source>Test Indicator</source>
        <translation>杠杆指示表</translation>
    </message>
    <message>
        <source>Digital Level</source>
        <translation>数显水平仪</translation>
    </message>
    <message>
        <source>Digital Angle Meter</source>
        <translation>数显角度仪</translation>
    </message>
    <message>
        <source>Product Selection Screen</source>
        <translation>产品选择画面</translation>
    </message>
    <message>
        <source>Set the products displayed in the connection list</source>
        <translation>设置连接列表中显示的产品</translation>
    </message>
    <message>
        <source>Product List</source>
        <translation>产品列表</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>davro::TSettingFrm</name>
    <message>
        <source>Icon</source>
        <translation>图标</translation>
    </message>
    <message>
        <source>Measured background color</source>
        <translation>测量值背景色</translation>
    </message>
    <message>
        <source>Measured font color</source>
        <translation>测量值文字颜色</translation>
    </message>
    <message>
        <source>OK Color</source>
        <translation>OK颜色</translation>
    </message>
    <message>
        <source>NG Color</source>
        <translation>NG颜色</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Set colors</source>
        <translation>设置颜色</translation>
    </message>
    <message>
        <source>List of Instrument Settings</source>
        <translation>测量仪器设置列表</translation>
    </message>
    <message>
        <source>Output Method</source>
        <translation>输出方式</translation>
    </message>
    <message>
        <source>Interval (unit)</source>
        <translation>间隔(单位)</translation>
    </message>
    <message>
        <source>Interval (num)</source>
        <translation>间隔(数值)</translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation>日期时间</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>List of instrument settings</source>
        <translation>测量仪器设置列表</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx *.xlsm)</source>
        <translation>Excel工作簿 (*.xlsx *.xlsm)</translation>
    </message>
    <message>
        <source>Failed to get the sheet name.</source>
        <translation>获取工作表名称失败。</translation>
    </message>
    <message>
        <source>Excel sheet name acquisition error</source>
        <translation>Excel工作表名称获取错误</translation>
    </message>
    <message>
        <source>Range selection error</source>
        <translation>范围选择错误</translation>
    </message>
    <message>
        <source>No measurement device has been selected. Select the target to set</source>
        <translation>未选择测量仪器。请选择要设置的对象</translation>
    </message>
    <message>
        <source>The output file has not been set for the selected measuring instrument.</source>
        <translation>所选测量仪器尚未设置输出文件。</translation>
    </message>
    <message>
        <source>Excel file open failed.</source>
        <translation>无法打开Excel文件。</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>文件打开错误</translation>
    </message>
    <message>
        <source>Select the cell range in the spreadsheet program, save the workbook and close it. Then press &quot;Get cell range&quot;.</source>
        <translation>请在电子表格程序中选择单元格范围，保存并关闭工作簿。然后按“获取单元格范围”。</translation>
    </message>
    <message>
        <source>Start select cell range</source>
        <translation>开始选择单元格范围</translation>
    </message>
    <message>
        <source>The workbook is still open in another program. Save it and close it there, then press &quot;Get cell range&quot; again: records cannot be written into a workbook that another program holds open.</source>
        <translation>工作簿仍在其他程序中打开。请在该程序中保存并关闭工作簿，然后再次按“获取单元格范围”：其他程序正在打开的工作簿无法写入记录。</translation>
    </message>
    <message>
        <source>Failed to get cell range.</source>
        <translation>获取单元格范围失败。</translation>
    </message>
    <message>
        <source>Error get cell range.</source>
        <translation>获取单元格范围错误</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Start sheet name</source>
        <translation>起始工作表名称</translation>
    </message>
    <message>
        <source>End Sheeｔ</source>
        <translation>结束工作表</translation>
    </message>
    <message>
        <source>Output method</source>
        <translation>输出方式</translation>
    </message>
    <message>
        <source>Interval(sec)</source>
        <translation>间隔(秒)</translation>
    </message>
    <message>
        <source>Start Cell Range</source>
        <translation>起始单元格范围</translation>
    </message>
    <message>
        <source>End Cell Range</source>
        <translation>结束单元格范围</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>行列</translation>
    </message>
    <message>
        <source>Repeat Direct</source>
        <translation>重复方向</translation>
    </message>
    <message>
        <source>Cell Spacing</source>
        <translation>单元格间隔</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>EXCEL</source>
        <translation>EXCEL</translation>
    </message>
    <message>
        <source>Set EXCEL file</source>
        <translation>设置EXCEL文件</translation>
    </message>
    <message>
        <source>Get cell range</source>
        <translation>获取单元格范围</translation>
    </message>
    <message>
        <source>Cell range setting</source>
        <translation>单元格范围设置</translation>
    </message>
    <message>
        <source>Unable to register because the maximum number of registered measurement devices has been reached.</source>
        <translation>测量仪器的注册数量已达上限，无法注册。</translation>
    </message>
    <message>
        <source>Registration Error</source>
        <translation>注册错误</translation>
    </message>
    <message>
        <source>No. </source>
        <translation>确定要删除 No. </translation>
    </message>
    <message>
        <source>Deleted？</source>
        <translation>吗？</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>确认删除</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>COM Select Method</source>
        <translation>COM选择方式</translation>
    </message>
    <message>
        <source>Record Form</source>
        <translation>记录形式</translation>
    </message>
    <message>
        <source>GroupID</source>
        <translation>组ID</translation>
    </message>
    <message>
        <source>ChannelID</source>
        <translation>通道ID</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直接</translation>
    </message>
    <message>
        <source>ANT Dev No</source>
        <translation>ANT设备号</translation>
    </message>
    <message>
        <source>BLE Device Address</source>
        <translation>BLE设备地址</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>测量仪器</translation>
    </message>
    <message>
        <source>Set instrument</source>
        <translation>设置测量仪器</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>BLE search</source>
        <translation>BLE搜索</translation>
    </message>
    <message>
        <source>Output App</source>
        <translation>输出目标应用程序</translation>
    </message>
    <message>
        <source>App Name</source>
        <translation>应用程序名称</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Interval(min)</source>
        <translation>间隔(分)</translation>
    </message>
    <message>
        <source>Rectime</source>
        <translation>记录时间</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>键盘</translation>
    </message>
    <message>
        <source>Select App</source>
        <translation>选择应用程序</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Configure screen display</source>
        <translation>配置画面显示</translation>
    </message>
    <message>
        <source>List of Instrument settings</source>
        <translation>测量仪器设置列表</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>输出设置</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Keyborad</source>
        <translation>键盘</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>Shortcut Key</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Measurement Settings</source>
        <translation>测量设置</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>公差</translation>
    </message>
    <message>
        <source>Setting Form</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>COM number is not selected.</source>
        <translation>未选择COM编号。</translation>
    </message>
    <message>
        <source>Insufficient settings error</source>
        <translation>设置不足错误</translation>
    </message>
    <message>
        <source>BLE device number is not set. Please search with the BLE dev search button.</source>
        <translation>未设置BLE设备编号。请使用BLE搜索按钮进行搜索。</translation>
    </message>
    <message>
        <source>Please set the application to record.</source>
        <translation>请设置要记录的应用程序。</translation>
    </message>
    <message>
        <source>Application Not Set</source>
        <translation>未设置应用程序</translation>
    </message>
    <message>
        <source>No set</source>
        <translation>未设置</translation>
    </message>
    <message>
        <source>Select the target instrument</source>
        <translation>请选择目标测量仪器</translation>
    </message>
    <message>
        <source>Set the recording method to EXCEL in the instrument settings.</source>
        <translation>请在测量仪器设置中将记录方式设为EXCEL。</translation>
    </message>
    <message>
        <source>Set the destination file for the Excel record.</source>
        <translation>请设置Excel记录的目标文件。</translation>
    </message>
    <message>
        <source>Bluetooth LE is not available. Please connect a Bluetooth adapter and switch it on.</source>
        <translation>无法使用蓝牙LE。请连接蓝牙适配器并打开电源。</translation>
    </message>
    <message>
        <source>Bluetooth LE not available</source>
        <translation>蓝牙LE不可用</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>RecBtn</source>
        <translation>记录按钮</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>时间间隔</translation>
    </message>
    <message>
        <source>SET Button</source>
        <translation>SET按钮</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Col</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反向</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>正向</translation>
    </message>
    <message>
        <source>Designated App</source>
        <translation>指定应用程序</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>正</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>负</translation>
    </message>
    <message>
        <source>Failed to register shortcut key</source>
        <translation>快捷键注册失败</translation>
    </message>
    <message>
        <source>Shortcut key registration error</source>
        <translation>快捷键注册错误</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Batch recording</source>
        <translation>批量记录</translation>
    </message>
    <message>
        <source>Selection switching</source>
        <translation>选择切换</translation>
    </message>
    <message>
        <source>Tol NG</source>
        <translation>公差NG</translation>
    </message>
    <message>
        <source>Receive OK</source>
        <translation>接收OK</translation>
    </message>
    <message>
        <source>Record OK</source>
        <translation>记录OK</translation>
    </message>
    <message>
        <source>Measured Voice</source>
        <translation>测量值朗读</translation>
    </message>
    <message>
        <source>Read Interval(min)</source>
        <translation>朗读间隔(分)</translation>
    </message>
    <message>
        <source>Set sound</source>
        <translation>设置声音</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>ULS</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>NominalValue</source>
        <translation>基准值</translation>
    </message>
    <message>
        <source>LLS</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Set tolerance</source>
        <translation>设置公差</translation>
    </message>
    <message>
        <source>Multi-cell tol setting</source>
        <translation>多单元格公差设置</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>Download stopped.</source>
        <translation>下载已中止。</translation>
    </message>
    <message>
        <source>Download failed.</source>
        <translation>下载失败。</translation>
    </message>
    <message>
        <source>The application is up to date.</source>
        <translation>应用程序已是最新版本。</translation>
    </message>
    <message>
        <source>The server could not be accessed because of Proxy setting failed.</source>
        <translation>由于代理设置有误，无法访问服务器。</translation>
    </message>
    <message>
        <source>The server could not be accessed or the file could not be found.</source>
        <translation>无法访问服务器或找不到文件。</translation>
    </message>
    <message>
        <source>Initialize application settings?</source>
        <translation>是否初始化应用程序设置？</translation>
    </message>
    <message>
        <source>Confirm Application Initialization</source>
        <translation>确认初始化应用程序</translation>
    </message>
    <message>
        <source>File import failed</source>
        <translation>文件导入失败</translation>
    </message>
    <message>
        <source>File Import Error</source>
        <translation>文件导入错误</translation>
    </message>
    <message>
        <source>File export is complete.Stored in [/DAVRO.data/setting] folder</source>
        <translation>文件导出完成。已保存在[/DAVRO.data/setting]文件夹中。</translation>
    </message>
    <message>
        <source>File export is complete</source>
        <translation>文件导出完成</translation>
    </message>
    <message>
        <source>No instrument is registered, so there is nothing to export.</source>
        <translation>未注册任何测量仪器，没有可导出的内容。</translation>
    </message>
    <message>
        <source>File Export</source>
        <translation>文件导出</translation>
    </message>
    <message>
        <source>The settings file could not be written:
%1</source>
        <translation>无法写入设置文件：
%1</translation>
    </message>
    <message>
        <source>File Export Error</source>
        <translation>文件导出错误</translation>
    </message>
    <message>
        <source>Factor</source>
        <translation>系数</translation>
    </message>
    <message>
        <source>COM Num</source>
        <translation>COM编号</translation>
    </message>
    <message>
        <source>Digits</source>
        <translation>位数</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>基准</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>ANT Ch</source>
        <translation>ANT Ch</translation>
    </message>
    <message>
        <source>Direct</source>
        <comment>measuring direction</comment>
        <translation>方向</translation>
    </message>
</context>
<context>
    <name>davro::TSettingsGridPage</name>
    <message>
        <source>Set to defaults</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
</context>
<context>
    <name>davro::TSmallWindowPanel</name>
    <message>
        <source>Small window settings</source>
        <translation>小窗口设置</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>公差</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Command list</source>
        <translation>命令列表</translation>
    </message>
</context>
<context>
    <name>davro::TSoftUpdateFrm</name>
    <message>
        <source>Software update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>davro::TToleranceSettingFrme</name>
    <message>
        <source>Tolerance Setting Group</source>
        <translation>公差设置</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Upper</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>基准值</translation>
    </message>
    <message>
        <source>Recording Form</source>
        <translation>记录形式</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>键盘</translation>
    </message>
</context>
<context>
    <name>davro::TUpdateFrm</name>
    <message>
        <source>Software update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>New version found. Do you want to update?</source>
        <translation>发现新版本。是否更新？</translation>
    </message>
    <message>
        <source>Click here for updates</source>
        <translation>点击此处查看更新内容</translation>
    </message>
    <message>
        <source>Yes(&amp;Y)</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>No(&amp;N)</source>
        <translation>否(&amp;N)</translation>
    </message>
</context>
</TS>
