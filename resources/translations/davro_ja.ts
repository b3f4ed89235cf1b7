<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>TCommunicationBLE</name>
    <message>
        <source>BLE device number is not set. Please search with the BLE dev search button.</source>
        <translation>BLEデバイス番号が設定されていません。BLEデバイス検索ボタンで検索してください。</translation>
    </message>
    <message>
        <source>Bluetooth is disabled or the device is not powered on.</source>
        <translation>Bluetoothが無効かデバイスの電源が入っていません</translation>
    </message>
</context>
<context>
    <name>TExcelOutput</name>
    <message>
        <source>Deleted to the beginning of the cell range. Do you want to delete more?</source>
        <translation>セル範囲の先頭まで削除しました。さらに削除しますか？</translation>
    </message>
    <message>
        <source>Deleted to the top of the cell. Cannot delete any more</source>
        <translation>セルの先頭まで削除しました。これ以上削除できません</translation>
    </message>
</context>
<context>
    <name>TForm_SoftUpdate</name>
    <message>
        <source>Downloading ...</source>
        <translation>ダウンロード中 ...</translation>
    </message>
</context>
<context>
    <name>TMsgBoxDialog</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>TPaste</name>
    <message>
        <source>Please set the application to record.</source>
        <translation>記録するアプリケーションを設定してください。</translation>
    </message>
    <message>
        <source>Application Not Set</source>
        <translation>アプリケーション未設定</translation>
    </message>
    <message>
        <source>Keystroke output needs an X11 display (an X server or XWayland), and none is available. Nothing was typed.</source>
        <translation>キー入力出力にはX11ディスプレイ（XサーバーまたはXWayland）が必要ですが、利用できません。何も入力されませんでした。</translation>
    </message>
    <message>
        <source>Keystroke Output Not Possible</source>
        <translation>キー入力出力ができません</translation>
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
        <translation>Verlo ノギス（RWシリーズ）</translation>
    </message>
    <message>
        <source>verlowired</source>
        <translation>verlowired</translation>
    </message>
    <message>
        <source>Verlo Caliper(C series wired)</source>
        <translation>Verlo ノギス（Cシリーズ 有線）</translation>
    </message>
    <message>
        <source>Cハイトゲージ</source>
        <translation>Cハイトゲージ</translation>
    </message>
    <message>
        <source>Verlo Height gauge(C series wired)</source>
        <translation>Verlo ハイトゲージ（Cシリーズ 有線）</translation>
    </message>
    <message>
        <source>HGT-75C</source>
        <translation>HGT-75C</translation>
    </message>
    <message>
        <source>Verlo Multi Height Gauge(N Series)</source>
        <translation>Verlo マルチハイトゲージ（Nシリーズ）</translation>
    </message>
    <message>
        <source>Verlocaliper</source>
        <translation>Verlocaliper</translation>
    </message>
    <message>
        <source>Verlo caliper(N series)</source>
        <translation>Verlo ノギス（Nシリーズ）</translation>
    </message>
    <message>
        <source>LinkPodLPD-C01</source>
        <translation>LinkPodLPD-C01</translation>
    </message>
    <message>
        <source>Vexa Caliper(LinkPod)forWin7-8</source>
        <translation>Vexa ノギス（LinkPod）Win7-8用</translation>
    </message>
    <message>
        <source>Vexa Caliper(LinkPod)forWin10</source>
        <translation>Vexa ノギス（LinkPod）Win10用</translation>
    </message>
    <message>
        <source>53_caliper</source>
        <translation>53_caliper</translation>
    </message>
    <message>
        <source>Nordal Digital Caliper (RS-232C)</source>
        <translation>Nordal デジタルノギス（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_caliper</source>
        <translation>wireless_caliper</translation>
    </message>
    <message>
        <source>Nordal Digital Caliper (Wireless)</source>
        <translation>Nordal デジタルノギス（無線）</translation>
    </message>
    <message>
        <source>verlorwmicro</source>
        <translation>verlorwmicro</translation>
    </message>
    <message>
        <source>Verlo micrometer(RW series)</source>
        <translation>Verlo マイクロメータ（RWシリーズ）</translation>
    </message>
    <message>
        <source>Verlomicro</source>
        <translation>Verlomicro</translation>
    </message>
    <message>
        <source>Verlo micrometer(N series)</source>
        <translation>Verlo マイクロメータ（Nシリーズ）</translation>
    </message>
    <message>
        <source>54_micrometer</source>
        <translation>54_micrometer</translation>
    </message>
    <message>
        <source>Nordal Digital Micrometer (RS-232C)</source>
        <translation>Nordal デジタルマイクロメータ（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_micrometer</source>
        <translation>wireless_micrometer</translation>
    </message>
    <message>
        <source>Nordal Digital Micrometer (Wireless)</source>
        <translation>Nordal デジタルマイクロメータ（無線）</translation>
    </message>
    <message>
        <source>verlothreemicro</source>
        <translation>verlothreemicro</translation>
    </message>
    <message>
        <source>Verlo three-point micrometer</source>
        <translation>Verlo 三点マイクロメータ</translation>
    </message>
    <message>
        <source>KTI122RW</source>
        <translation>KTI122RW</translation>
    </message>
    <message>
        <source>KTI-xx2RW series</source>
        <translation>KTI-xx2RWシリーズ</translation>
    </message>
    <message>
        <source>KTI121RH</source>
        <translation>KTI121RH</translation>
    </message>
    <message>
        <source>KTI-xx1RW seires</source>
        <translation>KTI-xx1RWシリーズ</translation>
    </message>
    <message>
        <source>KTI-RH</source>
        <translation>KTI-RH</translation>
    </message>
    <message>
        <source>RH Series wired</source>
        <translation>RHシリーズ 有線</translation>
    </message>
    <message>
        <source>KDM-2080RF_Wireless</source>
        <translation>KDM-2080RF_Wireless</translation>
    </message>
    <message>
        <source>KDM-2080RF（Wireless）</source>
        <translation>KDM-2080RF（無線）</translation>
    </message>
    <message>
        <source>KDM-2080RF_Wired</source>
        <translation>KDM-2080RF_Wired</translation>
    </message>
    <message>
        <source>KDM-2080RF（Wired）</source>
        <translation>KDM-2080RF（有線）</translation>
    </message>
    <message>
        <source>KPD-LCD</source>
        <translation>KPD-LCD</translation>
    </message>
    <message>
        <source>LCD Display for KPD</source>
        <translation>KPD用 LCD表示器</translation>
    </message>
    <message>
        <source>KTI-410A1</source>
        <translation>KTI-410A1</translation>
    </message>
    <message>
        <source>KTI-410 series</source>
        <translation>KTI-410シリーズ</translation>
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
        <translation>Nordal デジタルインジケータ（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_indicator</source>
        <translation>wireless_indicator</translation>
    </message>
    <message>
        <source>Nordal Digital Indicator (Wireless)</source>
        <translation>Nordal デジタルインジケータ（無線）</translation>
    </message>
    <message>
        <source>KTT-520A1</source>
        <translation>KTT-520A1</translation>
    </message>
    <message>
        <source>KTT-520 series</source>
        <translation>KTT-520シリーズ</translation>
    </message>
    <message>
        <source>KTT-RF_Wireless</source>
        <translation>KTT-RF_Wireless</translation>
    </message>
    <message>
        <source>KTT-RF Series(Wireless)</source>
        <translation>KTT-RFシリーズ（無線）</translation>
    </message>
    <message>
        <source>KTT-RF</source>
        <translation>KTT-RF</translation>
    </message>
    <message>
        <source>KTT-RF Series(Wired)</source>
        <translation>KTT-RFシリーズ（有線）</translation>
    </message>
    <message>
        <source>TL-QXY</source>
        <translation>TL-QXY</translation>
    </message>
    <message>
        <source>Tiltara TL-QXY Series</source>
        <translation>Tiltara TL-QXYシリーズ</translation>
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
        <translation>Tiltara TL-cシリーズ</translation>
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
        <translation>TL-V5（発信器・表示器）</translation>
    </message>
    <message>
        <source>AG-270 ABS表示赤色</source>
        <translation>AG-270 ABS表示赤色</translation>
    </message>
    <message>
        <source>Tiltara AG-270 ABS Display Red</source>
        <translation>Tiltara AG-270 ABS表示 赤色</translation>
    </message>
    <message>
        <source>AG-270 ABS表示黄色</source>
        <translation>AG-270 ABS表示黄色</translation>
    </message>
    <message>
        <source>Tiltara AG-270 ABS Display Yellow</source>
        <translation>Tiltara AG-270 ABS表示 黄色</translation>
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
        <translation>Tiltara AG-15シリーズ</translation>
    </message>
    <message>
        <source>AGRXY_Wireless</source>
        <translation>AGRXY_Wireless</translation>
    </message>
    <message>
        <source>Tiltara AG-**XY* Series（Wireless）</source>
        <translation>Tiltara AG-**XY*シリーズ（無線）</translation>
    </message>
    <message>
        <source>AGRXY_Wired</source>
        <translation>AGRXY_Wired</translation>
    </message>
    <message>
        <source>Tiltara AG-**XY* Series（Wired）</source>
        <translation>Tiltara AG-**XY*シリーズ（有線）</translation>
    </message>
    <message>
        <source>SB-270R</source>
        <translation>SB-270R</translation>
    </message>
    <message>
        <source>Slant Block SB-270R</source>
        <translation>スラントブロック SB-270R</translation>
    </message>
</context>
</TS>
