<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
    <name>TForm_SoftUpdate</name>
    <message>
        <source>Downloading ...</source>
        <translation>正在下载 ...</translation>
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
</TS>
